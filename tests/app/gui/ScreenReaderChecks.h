#pragma once

#include <map>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QWidget>

#include "entry/TDataCombo.h"
#include "entry/TDataEdit.h"

// What a screen reader finds in a window, read through the window's accessibility tree: every
// control that is shown and can take the focus must be named as the text that stands for it on
// the screen reads (its caption, the label it is the buddy of, the label beside or over it, the
// title of the group it is the only entry of, the row and column headings of its grid cell),
// units included; a control nothing labels must still have a name, and not a component name.
// Nothing that the window hides may be exposed as shown.
namespace screen_reader {

// A text as it is read: no accelerator marks, no line breaks, single blanks.
inline QString Said(const QString& text)
{
    QString said;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                said += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        said += text[i];
    }
    return said.simplified();
}

// For comparing: read, lower case, without the marks that point to notes ("*") and without the
// number a form puts before a label ("2. ", "3a. ") or the colon after it.
inline QString Plain(const QString& text)
{
    static const QRegularExpression kNumbering(QStringLiteral("^\\d+[a-z]?\\.\\s+"));
    QString plain = Said(text).remove(QLatin1Char('*')).simplified().toLower();
    plain.remove(kNumbering);
    while (plain.endsWith(QLatin1Char(':'))) {
        plain.chop(1);
    }
    return plain.simplified();
}

// True when the name says what the label says: the label's whole text, or, where the name
// adds its place ("... at top of layer (kN/m^3)") or puts the row first, every word of the
// label that carries meaning and every unit in brackets.
inline bool ReadsAs(const QString& name, const QString& label)
{
    const QString n = Plain(name);
    const QString l = Plain(label);
    if (l.isEmpty() || n.contains(l)) {
        return true;
    }
    static const QStringList kLinkWords =
        {"of", "at", "on", "the", "and", "for", "each", "to", "in", "by", "a"};
    const QStringList nameWords = n.split(QLatin1Char(' '));
    for (const QString& token : l.split(QLatin1Char(' '))) {
        if (token.startsWith(QLatin1Char('('))) {
            // Units are read as shown; the soil grid's heading writes pounds "lb" where the
            // unit names of the entries read "lbs".
            QString pounds = token;
            pounds.replace(QStringLiteral("(lb/"), QStringLiteral("(lbs/"));
            if (!n.contains(token) && !n.contains(pounds)) {
                return false;
            }
            continue;
        }
        QString word = token;
        while (!word.isEmpty() && QStringLiteral(".,;:").contains(word.back())) {
            word.chop(1);
        }
        if (word.size() < 2 || kLinkWords.contains(word)) {
            continue;
        }
        const QString singular = word.endsWith(QLatin1Char('s')) ? word.chopped(1) : word;
        bool found = false;
        for (const QString& w : nameWords) {
            QString plainWord = w;
            while (!plainWord.isEmpty() && QStringLiteral(".,;:").contains(plainWord.back())) {
                plainWord.chop(1);
            }
            if (plainWord == word || plainWord == singular) {
                found = true;
                break;
            }
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

inline bool IsEntry(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) != nullptr
           || qobject_cast<const QComboBox*>(w) != nullptr
           || qobject_cast<const QPlainTextEdit*>(w) != nullptr
           || qobject_cast<const QAbstractSpinBox*>(w) != nullptr
           || qobject_cast<const QAbstractItemView*>(w) != nullptr;
}

// A component name as code writes it ("DataEdit20", "lbLines", "PageControl1"), not a word.
inline bool IsComponentName(const QString& name)
{
    for (int i = 0; i < name.size(); ++i) {
        if (name[i].isDigit()
            || (i > 0 && name[i].isUpper() && name[i - 1].isLower() && !name.contains(' '))) {
            return true;
        }
    }
    return false;
}

// The label some other control owns: its buddy, or the label of a numeric box.
inline bool OwnedByAnother(const QLabel* label, const QWidget* control)
{
    if (label->buddy() != nullptr && label->buddy() != control) {
        return true;
    }
    const QWidget* window = control->window();
    for (const TDataEdit* edit : window->findChildren<TDataEdit*>()) {
        if (edit != control && edit->EditLabel() == label) {
            return true;
        }
    }
    for (const TDataCombo* combo : window->findChildren<TDataCombo*>()) {
        if (combo != control && combo->EditLabel() == label) {
            return true;
        }
    }
    return false;
}

inline QLabel* ShownLabel(QLayoutItem* item)
{
    if (item == nullptr || item->widget() == nullptr || !item->widget()->isVisible()) {
        return nullptr;
    }
    return qobject_cast<QLabel*>(item->widget());
}

// True when every item of the layout is a label (a row of column headings).
inline bool OnlyLabels(QLayout* layout)
{
    bool any = false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() != nullptr) {
            if (qobject_cast<QLabel*>(item->widget()) == nullptr) {
                return false;
            }
            any = true;
        } else if (item->layout() != nullptr) {
            return false;
        }
    }
    return any;
}

struct TBeside
{
    QLabel* before = nullptr; // to its left, else the heading over it
    QLabel* after = nullptr;  // the words its row goes on with
    bool found = false;
};

// The labels beside the control in its layout: in a grid, to its left in its row (past the
// entries of the same row) else the nearest heading over it (past notes in brackets), and a
// label right after it that no other control owns; in a row or column of controls, the label
// before it (past a row of column headings) and a label right after it.
inline TBeside Beside(QWidget* control, QLayout* layout)
{
    TBeside beside;
    if (layout == nullptr) {
        return beside;
    }
    for (int i = 0; i < layout->count() && !beside.found; ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->layout() != nullptr) {
            beside = Beside(control, item->layout());
            continue;
        }
        if (item->widget() != control) {
            continue;
        }
        beside.found = true;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            for (int c = column - 1; c >= 0 && beside.before == nullptr; --c) {
                QLayoutItem* left = grid->itemAtPosition(row, c);
                if (left == nullptr || left->widget() == nullptr || IsEntry(left->widget())) {
                    continue;
                }
                beside.before = ShownLabel(left);
                break;
            }
            for (int r = row - 1; r >= 0 && beside.before == nullptr; --r) {
                QLayoutItem* above = grid->itemAtPosition(r, column);
                if (above == nullptr || above->widget() == nullptr) {
                    continue;
                }
                QLabel* heading = ShownLabel(above);
                if (heading == nullptr) {
                    break;
                }
                if (!Said(heading->text()).startsWith(QLatin1Char('('))) {
                    beside.before = heading;
                }
            }
            QLabel* next = ShownLabel(grid->itemAtPosition(row, column + columnSpan));
            QLayoutItem* further = grid->itemAtPosition(row, column + columnSpan + 1);
            if (next != nullptr && !OwnedByAnother(next, control)
                && !(further != nullptr && further->widget() != nullptr
                     && IsEntry(further->widget()))) {
                beside.after = next;
            }
            return beside;
        }
        for (int j = i - 1; j >= 0; --j) {
            QLayoutItem* before = layout->itemAt(j);
            if (before->layout() != nullptr && OnlyLabels(before->layout())) {
                continue;
            }
            if (before->spacerItem() != nullptr) {
                continue;
            }
            beside.before = ShownLabel(before);
            break;
        }
        QLabel* next = i + 1 < layout->count() ? ShownLabel(layout->itemAt(i + 1)) : nullptr;
        if (next != nullptr && !OwnedByAnother(next, control)) {
            beside.after = next;
        }
    }
    return beside;
}

// A control placed in a cell of an item view: the row's and the column's headings.
inline QString CellHeadings(QWidget* control)
{
    QWidget* viewport = control->parentWidget();
    auto* view =
        viewport != nullptr ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (view == nullptr || view->viewport() != viewport || view->model() == nullptr) {
        return {};
    }
    QModelIndex at;
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount() && !at.isValid(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->indexWidget(model->index(r, c)) == control) {
                at = model->index(r, c);
                break;
            }
        }
    }
    if (!at.isValid()) {
        at = view->indexAt(control->geometry().center());
    }
    if (!at.isValid()) {
        return {};
    }
    QString row = model->headerData(at.row(), Qt::Vertical).toString();
    if (row.isEmpty() || at.column() > 0) {
        // A grid whose first column names the rows ("Layer 1").
        const QString first = model->index(at.row(), 0).data().toString();
        if (!first.isEmpty() && at.column() > 0) {
            row = first;
        }
    }
    return row + QLatin1Char(' ') + model->headerData(at.column(), Qt::Horizontal).toString();
}

// The group whose title names the control: the group it lies in when it is the group's only
// shown entry.
inline QGroupBox* OnlyEntryOf(QWidget* control)
{
    for (QWidget* p = control->parentWidget(); p != nullptr && !p->isWindow();
         p = p->parentWidget()) {
        if (auto* group = qobject_cast<QGroupBox*>(p)) {
            int entries = 0;
            for (QWidget* w : group->findChildren<QWidget*>()) {
                if (IsEntry(w) && w->isVisible() && w->focusProxy() == nullptr) {
                    ++entries;
                }
            }
            return entries == 1 ? group : nullptr;
        }
    }
    return nullptr;
}

// The text that stands for the control on the screen; empty when nothing labels it.
inline QString LabelOf(QWidget* control)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control);
        button != nullptr && !button->text().isEmpty()) {
        return button->text();
    }
    if (auto* tabs = qobject_cast<QTabBar*>(control)) {
        return tabs->tabText(tabs->currentIndex());
    }
    if (const QString cell = CellHeadings(control); !cell.trimmed().isEmpty()) {
        return cell;
    }
    QStringList parts;
    for (QLabel* label : control->window()->findChildren<QLabel*>()) {
        if (label->buddy() == control && label->isVisible()) {
            parts << label->text();
        }
    }
    QLabel* own = nullptr;
    if (const auto* edit = qobject_cast<const TDataEdit*>(control)) {
        own = edit->EditLabel();
    } else if (const auto* combo = qobject_cast<const TDataCombo*>(control)) {
        own = combo->EditLabel();
    }
    if (parts.isEmpty() && own != nullptr && own->isVisible()) {
        parts << own->text();
    }
    const TBeside beside =
        Beside(control,
               control->parentWidget() != nullptr ? control->parentWidget()->layout() : nullptr);
    if (parts.isEmpty() && beside.before != nullptr) {
        parts << beside.before->text();
    }
    if (beside.after != nullptr && beside.after != own && !parts.contains(beside.after->text())) {
        parts << beside.after->text();
    }
    if (parts.isEmpty()) {
        if (QGroupBox* group = OnlyEntryOf(control)) {
            parts << group->title();
        }
    }
    return parts.join(QLatin1Char(' '));
}

// What was read of each shown control, by "window/component name".
using TReadNames = std::map<std::string, std::string>;

// Walks the accessibility tree under `node`; each fault is one line naming the window, the
// control and what was read.
inline void Walk(QAccessibleInterface* node,
                 const QString& where,
                 std::vector<std::string>& faults,
                 TReadNames& read,
                 int depth = 0)
{
    if (node == nullptr || depth > 60 || node->state().invisible) {
        return;
    }
    auto* widget = qobject_cast<QWidget*>(node->object());
    const QString name = node->text(QAccessible::Name);
    if (widget != nullptr && !widget->objectName().isEmpty()) {
        read[(where + "/" + widget->objectName()).toStdString()] = name.trimmed().toStdString();
    }
    const QString what = (widget != nullptr ? widget->objectName() : QStringLiteral("(part)"))
                         + QStringLiteral(" [role ") + QString::number(node->role())
                         + QStringLiteral("]");
    // Qt's own corner of a table (a pane without a widget) has no place of its own.
    const bool tableCorner = widget == nullptr && node->role() == QAccessible::Pane;
    if (depth > 0 && node->rect().isEmpty() && !tableCorner) {
        faults.push_back((where + ": " + what + " '" + name + "' is exposed as shown at "
                          + QString::number(node->rect().width()) + " x "
                          + QString::number(node->rect().height()))
                             .toStdString());
    }
    if (widget != nullptr && !name.isEmpty() && name == widget->objectName()
        && IsComponentName(name)) {
        faults.push_back((where + ": " + what + " is named by its component name").toStdString());
    }
    // A control that hands its focus on (a tab widget to its tab bar) is read through the
    // control it hands it to.
    if (node->state().focusable && widget != nullptr && !widget->isWindow()
        && widget->focusProxy() == nullptr && (depth > 0 || IsEntry(widget))) {
        const QString label = LabelOf(widget);
        if (!label.trimmed().isEmpty()) {
            if (!ReadsAs(name, label)) {
                faults.push_back((where + ": " + what + " is named '" + name
                                  + "' where its label reads '" + Said(label) + "'")
                                     .toStdString());
            }
        } else if (name.trimmed().isEmpty()
                   || (name == widget->objectName() && IsComponentName(name))) {
            faults.push_back(
                (where + ": " + what + " has no name but '" + name + "'").toStdString());
        }
    }
    for (int i = 0; i < node->childCount(); ++i) {
        Walk(node->child(i), where, faults, read, depth + 1);
    }
}

inline std::vector<std::string> Faults(QWidget& window, const QString& where, TReadNames& read)
{
    std::vector<std::string> faults;
    Walk(QAccessible::queryAccessibleInterface(&window), where, faults, read);
    return faults;
}

} // namespace screen_reader

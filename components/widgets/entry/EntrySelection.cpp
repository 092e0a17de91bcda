#include "entry/EntrySelection.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const char* const kSelectorName = "EntrySelection";

// The line edit that holds an entry's text: the edit itself, or an editable combo box's.
QLineEdit* LineOf(QObject* entry)
{
    if (auto* combo = qobject_cast<QComboBox*>(entry)) {
        return combo->lineEdit();
    }
    return qobject_cast<QLineEdit*>(entry);
}

// A line edit that is part of another control (a combo box, a spin box) is that control's.
bool IsPartOfAnotherControl(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return qobject_cast<const QLineEdit*>(&widget) != nullptr && parent != nullptr
           && (qobject_cast<const QComboBox*>(parent) != nullptr
               || parent->inherits("QAbstractSpinBox"));
}

class TEntrySelector : public QObject
{
public:
    explicit TEntrySelector(QWidget& entry)
        : QObject(&entry)
    {
        setObjectName(QString::fromLatin1(kSelectorName));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn) {
            return false;
        }
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        switch (reason) {
        case Qt::MouseFocusReason:
        case Qt::PopupFocusReason:
        case Qt::MenuBarFocusReason:
            return false;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            if (QLineEdit* line = LineOf(watched)) {
                // A line edit selects its whole text on these itself, but only when nothing is
                // selected, and on Backtab it moves the caret of a kept selection home: it
                // starts from no selection.
                line->deselect();
                return false;
            }
            break;
        default:
            break;
        }
        SelectEntryText(qobject_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

void SelectTextOnEntry(QWidget& entry)
{
    if (entry.findChild<QObject*>(QString::fromLatin1(kSelectorName), Qt::FindDirectChildrenOnly)
        != nullptr) {
        return;
    }
    entry.installEventFilter(new TEntrySelector(entry));
}

void SelectTextOnEntryIn(QWidget& window)
{
    for (QLineEdit* line : window.findChildren<QLineEdit*>()) {
        if (!IsPartOfAnotherControl(*line)) {
            SelectTextOnEntry(*line);
        }
    }
    for (QPlainTextEdit* memo : window.findChildren<QPlainTextEdit*>()) {
        SelectTextOnEntry(*memo);
    }
    for (QComboBox* combo : window.findChildren<QComboBox*>()) {
        if (combo->isEditable()) {
            SelectTextOnEntry(*combo);
        }
    }
}

bool SelectEntryText(QWidget* widget)
{
    if (QLineEdit* line = LineOf(widget)) {
        line->selectAll();
        return true;
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
        memo->selectAll();
        return true;
    }
    return false;
}

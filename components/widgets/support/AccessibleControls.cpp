/*
 * Gives combo boxes and tab bars their own accessible interfaces through a factory that
 * InstallControlAccessibility installs once. A combo takes its name from its label, else from the
 * table cell it sits in, else from its value; its popup list and edit are its children. A tab bar
 * exposes each tab as a separate interface, made on first request, registered, cached by index and
 * deleted with the bar's interface. NameByLabel ties a label to its control, and CellEntryName
 * names a table cell from its headers.
 */
#include "support/AccessibleControls.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>

#include "support/CaptionText.h"

namespace {

// The cell of a table the widget is placed in; invalid when it is not in one.
QModelIndex CellOf(const QWidget& widget)
{
    // A widget placed in a view sits on the view's viewport, so the parent must be the viewport of
    // the view above it. The cell is the one under the widget's centre.
    QWidget* viewport = widget.parentWidget();
    auto* view =
        viewport != nullptr ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (view == nullptr || view->viewport() != viewport) {
        return {};
    }
    return view->indexAt(widget.geometry().center());
}

// A tab's name: the one the program gave it, else its text as read.
QString TabName(const QTabBar& bar, int index)
{
    const QString name = bar.accessibleTabName(index);
    return !name.isEmpty() ? name : CaptionAsRead(bar.tabText(index));
}

// A drop-down list: named by its label, its chosen item as its value; its children are the
// popup list and, when it can be typed into, its edit.
class TComboAccessible : public QAccessibleWidget
{
public:
    explicit TComboAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {}

    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            // An editable combo reads its typed text; any other reads its chosen item's text.
            return Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText();
        }
        // The label's blanks around its words are not read.
        const QString read = QAccessibleWidget::text(t).trimmed();
        if (t == QAccessible::Name && read.isEmpty()) {
            // Nothing labels it: the cell of a table it stands in, else its chosen item.
            const QModelIndex cell = CellOf(*Combo());
            // The Value branch above supplies the fallback.
            return cell.isValid() ? CellEntryName(cell) : text(QAccessible::Value);
        }
        return read;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // It counts as expanded while its popup list is visible.
        s.expanded = Combo()->view()->isVisible();
        s.editable = Combo()->isEditable();
        return s;
    }

    // The popup list is always child 0; the edit is child 1 only when the combo is editable.
    int childCount() const override { return Combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(Combo()->view());
        }
        if (index == 1 && Combo()->isEditable()) {
            return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr) {
            return -1;
        }
        if (child->object() == Combo()->view()) {
            return 0;
        }
        if (Combo()->isEditable() && child->object() == Combo()->lineEdit()) {
            return 1;
        }
        return -1;
    }

    // x and y are screen coordinates; only the edit is hit-tested, so any other point gives no
    // child.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (Combo()->isEditable()
            && QRect(Combo()->lineEdit()->mapToGlobal(QPoint(0, 0)), Combo()->lineEdit()->size())
                   .contains(x, y)) {
            return child(1);
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        // The edit hands its focus to the list, but is where the typing goes.
        return Combo()->isEditable() ? child(1) : nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    // Both actions toggle the popup: they hide it when it is open and show it otherwise.
    void doAction(const QString& actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction()) {
            return;
        }
        if (Combo()->view()->isVisible()) {
            Combo()->hidePopup();
        } else {
            Combo()->showPopup();
        }
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// One tab of a tab bar; a tab the window hides is exposed as hidden, without a place.
class TTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // A tab is identified by its index. The QPointer turns null if the bar is deleted, and isValid
    // then fails.
    TTabAccessible(QTabBar* bar, int index)
        : m_bar(bar)
        , m_index(index)
    {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    // A tab is not a QObject, so no object stands behind it.
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    bool isValid() const override { return m_bar != nullptr && m_index < m_bar->count(); }
    bool Shown() const { return isValid() && m_bar->isTabVisible(m_index); }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // Starts from the bar's state and adds the selection and focus of this tab.
        s = parent()->state();
        s.selectable = true;
        s.selected = m_index == m_bar->currentIndex();
        s.focused = s.selected && m_bar->hasFocus();
        if (!Shown()) {
            s.invisible = true;
            s.focusable = false;
        }
        return s;
    }

    // A hidden tab has an empty rect; a shown one is mapped to screen coordinates.
    QRect rect() const override
    {
        if (!Shown()) {
            return {};
        }
        const QRect tab = m_bar->tabRect(m_index);
        return {m_bar->mapToGlobal(tab.topLeft()), tab.size()};
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) {
            return {};
        }
        switch (t) {
        case QAccessible::Name:
            return TabName(*m_bar, m_index);
        case QAccessible::Description:
            return m_bar->tabToolTip(m_index);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_bar.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override
    {
        // Only a shown tab can be chosen by the press action.
        if (Shown() && actionName == pressAction()) {
            m_bar->setCurrentIndex(m_index);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

// A tab bar: its tabs by their indexes (as the bar's own events count them), then its scroll
// buttons; named by the chosen tab.
class TTabBarAccessible : public QAccessibleWidget
{
public:
    explicit TTabBarAccessible(QTabBar* bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {}
    // Deletes each tab interface this bar registered.
    ~TTabBarAccessible() override
    {
        for (QAccessible::Id id : std::as_const(m_tabs)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    // Copying would share the cached ids and delete them twice.
    TTabBarAccessible(const TTabBarAccessible&) = delete;
    TTabBarAccessible& operator=(const TTabBarAccessible&) = delete;

    QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }

    QList<QToolButton*> ScrollButtons() const
    {
        return Bar()->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    }

    int childCount() const override
    {
        // Tabs come first, then the bar's direct tool-button children, its scroll buttons.
        return Bar()->count() + static_cast<int>(ScrollButtons().size());
    }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0) {
            return nullptr;
        }
        if (index < Bar()->count()) {
            // m_tabs.value gives 0 for an index not yet cached, which counts as none.
            if (const QAccessible::Id id = m_tabs.value(index)) {
                return QAccessible::accessibleInterface(id);
            }
            auto* tab = new TTabAccessible(Bar(), index);
            // Registering gives the tab an id that is cached here, so later calls return the same
            // interface.
            m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
            return tab;
        }
        const QList<QToolButton*> buttons = ScrollButtons();
        const int button = index - Bar()->count();
        return button < buttons.size() ? QAccessible::queryAccessibleInterface(buttons[button])
                                       : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr) {
            return -1;
        }
        // A tab child is found by scanning the cache for its interface.
        if (child->role() == QAccessible::PageTab && child->parent() == this) {
            for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it) {
                if (QAccessible::accessibleInterface(it.value()) == child) {
                    return it.key();
                }
            }
        }
        // Otherwise it may be a scroll button; indexOf gives -1 for anything else, and that passes
        // through as -1.
        const int button =
            static_cast<int>(ScrollButtons().indexOf(qobject_cast<QToolButton*>(child->object())));
        return button >= 0 ? Bar()->count() + button : -1;
    }

    QAccessibleInterface* focusChild() const override
    {
        // While the bar has focus, its current tab holds it.
        return Bar()->hasFocus() ? child(Bar()->currentIndex()) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            return TabName(*Bar(), Bar()->currentIndex());
        }
        return QAccessibleWidget::text(t);
    }

private:
    // Mutable because child(), a const method, fills the cache lazily.
    mutable QHash<int, QAccessible::Id> m_tabs;
};

// Returning nullptr for other classes leaves them to Qt's own interfaces.
QAccessibleInterface* ControlFactory(const QString& /*key*/, QObject* object)
{
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
        return new TComboAccessible(combo);
    }
    if (auto* bar = qobject_cast<QTabBar*>(object)) {
        return new TTabBarAccessible(bar);
    }
    return nullptr;
}

} // namespace

void InstallControlAccessibility()
{
    // A static local's initialiser runs once, even across threads, so repeated calls install the
    // factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(ControlFactory);
        return true;
    }();
    (void)installed;
}

// The label becomes the control's buddy. Item views also get the label's text, as read, for their
// accessible name.
void NameByLabel(QLabel& label, QWidget& control)
{
    label.setBuddy(&control);
    if (qobject_cast<QAbstractItemView*>(&control) != nullptr) {
        control.setAccessibleName(CaptionAsRead(label.text()));
    }
}

// Joins the headers with whitespace simplified: row header "3" and column "Value" give "row 3,
// Value". An empty row header leaves just the column. A cell with no model gives an empty string.
QString CellEntryName(const QModelIndex& cell)
{
    const QAbstractItemModel* model = cell.model();
    if (model == nullptr) {
        return {};
    }
    const QString row = model->headerData(cell.row(), Qt::Vertical).toString().simplified();
    const QString column = model->headerData(cell.column(), Qt::Horizontal).toString().simplified();
    return (row.isEmpty() ? QString() : QStringLiteral("row ") + row + QStringLiteral(", "))
           + column;
}

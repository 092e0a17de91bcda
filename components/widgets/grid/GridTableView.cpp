#include "grid/GridTableView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "support/AccessibleControls.h"

TGridSelectionModel::TGridSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent)
{}

void TGridSelectionModel::ForceCurrent(const QModelIndex& index)
{
    m_target = index;
    QItemSelectionModel::setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_target = QPersistentModelIndex();
}

void TGridSelectionModel::setCurrentIndex(const QModelIndex& index,
                                          QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex from = currentIndex();
    if (index != from && m_canMove && !m_asking) {
        m_asking = true; // a message box shown while asking must not ask again
        bool allowed = false;
        try {
            allowed = m_canMove(from, index);
        } catch (...) {
            m_asking = false;
            throw;
        }
        m_asking = false;
        if (!allowed) {
            return;
        }
    } else if (m_asking) {
        return;
    }
    m_target = index;
    QItemSelectionModel::setCurrentIndex(index, command);
    m_target = QPersistentModelIndex();
}

void TGridSelectionModel::select(const QItemSelection& selection,
                                 QItemSelectionModel::SelectionFlags command)
{
    // The selection follows the current cell; a click whose move was refused selects nothing.
    if ((command & (QItemSelectionModel::Select | QItemSelectionModel::Toggle))
        && currentIndex().isValid() && !selection.contains(currentIndex())
        && !(m_target.isValid() && selection.contains(m_target))) {
        return;
    }
    QItemSelectionModel::select(selection, command);
}

TGridCellDelegate::TGridCellDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{}

QWidget* TGridCellDelegate::createEditor(QWidget* parent,
                                         const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor != nullptr) {
        editor->setObjectName("GridCellEditor");
        editor->setAccessibleName(CellEntryName(index));
    }
    m_editor = editor;
    m_index = index;
    return editor;
}

void TGridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line == nullptr) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // The model shows its cells again after every entry it takes; the entry being typed keeps
    // its caret and selection then. A new text is selected whole, so that typing replaces it.
    const QString text = index.data(Qt::EditRole).toString();
    if (line->text() == text) {
        return;
    }
    line->setText(text);
    line->selectAll();
}

void TGridCellDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor == m_editor) {
        m_editor = nullptr;
        m_index = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void TGridCellDelegate::CommitActiveEditor()
{
    if (m_editor && m_index.isValid()) {
        setModelData(m_editor,
                     const_cast<QAbstractItemModel*>(m_index.model()),
                     QModelIndex(m_index));
    }
}

bool TGridCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && OnEnter) {
            auto* editor = qobject_cast<QWidget*>(object);
            if (editor != nullptr) {
                emit commitData(editor);
            }
            OnEnter();
            return true;
        }
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && OnTab) {
            if (auto* editor = qobject_cast<QWidget*>(object)) {
                emit commitData(editor);
            }
            OnTab(key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier) == 0);
            return true;
        }
        if (key->key() == Qt::Key_Escape && OnEscape && OnEscape()) {
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Editing in place: the caret at the end, nothing selected.
        if (auto* line = qobject_cast<QLineEdit*>(object)) {
            line->deselect();
            line->end(false);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

TGridTableView::TGridTableView(QWidget* parent)
    : QTableView(parent)
    , m_delegate(new TGridCellDelegate(this))
{
    setItemDelegate(m_delegate);
    setTabKeyNavigation(false);
    // The editor opens wherever the current cell goes; a click on the current cell lands in
    // its editor, so the view has no use for a click on a selected cell.
    setEditTriggers(CurrentChanged | DoubleClicked | EditKeyPressed | AnyKeyPressed);
    m_delegate->OnEnter = [this] {
        if (OnEnter) {
            OnEnter();
        }
    };
    m_delegate->OnTab = [this](bool next) {
        LeaveByTab(next);
    };
}

void TGridTableView::LeaveByTab(bool next)
{
    if (OnLeave && !OnLeave()) {
        return;
    }
    // The control before or after the grid itself, not one of its cells' editors or controls.
    QWidget* target = next ? nextInFocusChain() : previousInFocusChain();
    while (target != this
           && (isAncestorOf(target) || (target->focusPolicy() & Qt::TabFocus) == 0
               || !target->isVisible() || !target->isEnabled())) {
        target = next ? target->nextInFocusChain() : target->previousInFocusChain();
    }
    if (target != this) {
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    }
}

void TGridTableView::EditCurrent()
{
    const QModelIndex index = currentIndex();
    if (index.isValid() && (index.flags() & Qt::ItemIsEditable) && state() != EditingState) {
        edit(index);
    }
}

QLineEdit* TGridTableView::CurrentEditor() const
{
    // The view's own record of its open editors: an editor being closed is no longer in it.
    return qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
}

void TGridTableView::FocusCurrentCell()
{
    QLineEdit* editor = CurrentEditor();
    if (editor == nullptr) {
        EditCurrent();
        editor = CurrentEditor();
    }
    if (editor == nullptr) {
        if (!hasFocus()) {
            setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    editor->setFocus(Qt::OtherFocusReason);
    editor->selectAll();
}

bool TGridTableView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool inPlace = trigger == EditKeyPressed || trigger == DoubleClicked;
    QLineEdit* editor = index == currentIndex() ? CurrentEditor() : nullptr;
    if (inPlace && editor != nullptr) {
        editor->setFocus(Qt::OtherFocusReason);
    } else if (!QTableView::edit(index, trigger, event)) {
        return false;
    }
    if (inPlace && (editor = CurrentEditor()) != nullptr) {
        editor->deselect();
        editor->end(false);
    }
    return true;
}

bool TGridTableView::focusNextPrevChild(bool next)
{
    // From the grid or its cell's editor, Tab leaves the grid (the editor follows the grid in
    // the focus chain, and a cell's control keeps the chain's own order).
    QWidget* focused = QApplication::focusWidget();
    if (focused == this || (focused != nullptr && focused == CurrentEditor())) {
        LeaveByTab(next);
        return true;
    }
    return QTableView::focusNextPrevChild(next);
}

void TGridTableView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
        return; // the click chooses the cell
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        FocusCurrentCell();
        return;
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        // Back from a menu: the entry goes on where it was.
        if (QLineEdit* editor = CurrentEditor()) {
            editor->setFocus(event->reason());
        }
        return;
    default:
        // The window activated again, or the focus handed back: the cell's editor, if it is
        // still open, takes it.
        if (CurrentEditor() != nullptr) {
            FocusCurrentCell();
        }
        return;
    }
}

void TGridTableView::keyPressEvent(QKeyEvent* event)
{
    // A key typed while the grid itself has the focus and the cell's editor is open goes to
    // the editor, replacing its text.
    QLineEdit* editor = CurrentEditor();
    const bool typed =
        !event->text().isEmpty() && event->text().at(0).isPrint()
        && (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
    if (editor != nullptr && typed) {
        FocusCurrentCell();
        QCoreApplication::sendEvent(editor, event);
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OnEnter) {
        OnEnter();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

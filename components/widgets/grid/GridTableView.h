#pragma once

#include <functional>

#include <QItemSelectionModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

class QLineEdit;

// The grid of the table editor window: a table view whose current cell can only move when the
// window agrees (the entry in the cell it leaves must be taken first), and whose Enter key
// belongs to the window.

// Asks before every move of the current cell; a refused move leaves current and selection.
class TGridSelectionModel : public QItemSelectionModel
{
    Q_OBJECT

public:
    using TCanMove = std::function<bool(const QModelIndex& from, const QModelIndex& to)>;

    TGridSelectionModel(QAbstractItemModel* model, QObject* parent);
    void SetCanMove(TCanMove canMove) { m_canMove = std::move(canMove); }
    // Moves without asking (the window restoring its own position).
    void ForceCurrent(const QModelIndex& index);

    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection,
                QItemSelectionModel::SelectionFlags command) override;
    using QItemSelectionModel::select;

private:
    TCanMove m_canMove;
    bool m_asking = false;
    QPersistentModelIndex m_target; // the cell a move is going to
};

// The in-place editor of a text cell. Enter in it hands the text to the model and then to the
// window's Enter handling; Tab and Backtab hand it to the model and leave the grid. Its text is
// selected whenever it is (re)loaded from the model, so that typing replaces it; a double click
// puts the caret at the end instead. Escape goes to the window first (OnEscape), which may put
// the cell's stored text back.
class TGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TGridCellDelegate(QObject* parent);
    std::function<void()> OnEnter;
    std::function<void(bool next)> OnTab;
    // True when the window handled the key (the editor stays open).
    std::function<bool()> OnEscape;

    QWidget* createEditor(QWidget* parent,
                          const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // The editor open now, if any, and the cell it edits.
    QWidget* ActiveEditor() const { return m_editor; }
    QPersistentModelIndex ActiveIndex() const { return m_index; }
    // Copies the text of the open editor into the model.
    void CommitActiveEditor();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    mutable QPointer<QWidget> m_editor;
    mutable QPersistentModelIndex m_index;
};

// The editor is always shown on the current cell: moving the current cell (keys, a click)
// opens it there, and so does Tab into the grid; whatever way the cell is reached, its whole
// text is selected, so that typing replaces it. F2 and a double click edit in place, with the
// caret at the end.
class TGridTableView : public QTableView
{
    Q_OBJECT

public:
    explicit TGridTableView(QWidget* parent);
    std::function<void()> OnEnter; // Enter pressed on the grid or in its editor
    // Asked before Tab or Backtab leaves the grid: false keeps the user in the cell.
    std::function<bool()> OnLeave;
    TGridCellDelegate* Delegate() const { return m_delegate; }
    // Tab and Backtab leave the grid for the window's next or previous control, as they do a
    // string grid without tab navigation: they never run round its cells.
    void LeaveByTab(bool next);
    // Opens the in-place editor on the current cell when it is editable.
    void EditCurrent();
    // Gives the focus to the current cell's editor, opened when it is not, with its whole text
    // selected; to the grid itself when the cell takes no text.
    void FocusCurrentCell();

    using QTableView::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The line editor open on the current cell, or nullptr.
    QLineEdit* CurrentEditor() const;

    TGridCellDelegate* m_delegate;
};

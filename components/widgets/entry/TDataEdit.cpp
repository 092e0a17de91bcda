#include "entry/TDataEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "entry/EntrySelection.h"
#include "entry/TExpression.h"

namespace {

// Operators that extend the value instead of replacing it when the whole text is selected.
bool IsAppendingOperator(const QString& text)
{
    return text.size() == 1 && QStringLiteral("+-/*^=%!").contains(text.front());
}

} // namespace

TDataEdit::TDataEdit(QWidget* parent)
    : QLineEdit(parent)
    , TDataBox(*this, EDataBox::Edit)
{
    setText(QStringLiteral("0"));
    SelectTextOnEntry(*this);
}

long double TDataEdit::Number() const
{
    return EvaluateExpression(text().toStdString());
}

void TDataEdit::SetNumber(long double value)
{
    setText(
        QString::fromStdString(FormatDataValue(m_hex, ClampDataValue(value, MinVal(), MaxVal()))));
}

bool TDataEdit::DoExit()
{
    SetValid(false);
    emit Exited();
    const TDataExit result = ValidateDataEntry(text().toStdString(),
                                               IntegerOnly(),
                                               MinVal(),
                                               MaxVal(),
                                               EDataBox::Edit,
                                               m_hex);
    if (result.Valid) {
        setText(QString::fromStdString(FormatDataValue(m_hex, result.Value)));
        SetValid(true);
        return true;
    }
    ReportRefusedEntry(result, false);
    return false;
}

void TDataEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (DataBoxExitsOn(event->reason())) {
        emit Entered();
    }
}

void TDataEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    FocusLeft(event->reason());
}

void TDataEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ExitFromEvent();
        selectAll();
        event->accept(); // swallowed: no default button, no editingFinished
        return;
    }
    if (IsAppendingOperator(event->text()) && hasSelectedText() && selectedText() == text()) {
        end(false);
    }
    QLineEdit::keyPressEvent(event);
}

void TDataEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        UpdateLabel();
    }
}

bool DataEditIsValid(TDataEdit* box)
{
    return box == nullptr || box->DoExit();
}

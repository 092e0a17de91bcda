#include "entry/TDataCombo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "entry/EntrySelection.h"
#include "entry/TExpression.h"

namespace {

// A typed character that a numeric combo takes (after upper-casing): a plain number only.
bool IsComboNumberChar(QChar c)
{
    return c == QChar('\b') || c == QChar('-') || c == QChar('.') || c == QChar('E')
           || (c >= QChar('0') && c <= QChar('9'));
}

} // namespace

TDataCombo::TDataCombo(QWidget* parent)
    : QComboBox(parent)
    , TDataBox(*this, EDataBox::Combo)
{
    setEditable(true);
    // Enter must not add the typed number to the items.
    setInsertPolicy(QComboBox::NoInsert);
    setEditText(QStringLiteral("0"));
    SelectTextOnEntry(*this);
}

std::string TDataCombo::EntryText()
{
    const std::string typed = currentText().toStdString();
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(count()));
    for (int i = 0; i < count(); ++i) {
        items.push_back(itemText(i).toStdString());
    }
    std::string entry = ComboEntryText(typed, items, m_values);
    if (entry != typed) {
        setEditText(QString::fromStdString(entry));
    }
    return entry;
}

long double TDataCombo::Number()
{
    return EvaluateExpression(EntryText());
}

void TDataCombo::SetNumber(long double value)
{
    setEditText(QString::fromStdString(
        FormatComboValue(IntegerOnly(), ClampDataValue(value, MinVal(), MaxVal()))));
}

bool TDataCombo::DoExit()
{
    SetValid(false);
    emit Exited();
    const TDataExit result =
        ValidateDataEntry(EntryText(), IntegerOnly(), MinVal(), MaxVal(), EDataBox::Combo);
    if (result.Valid) {
        SetValid(true); // the entry stays as typed
        return true;
    }
    ReportRefusedEntry(result, true);
    return false;
}

void TDataCombo::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    if (DataBoxExitsOn(event->reason())) {
        emit Entered();
    }
}

void TDataCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    FocusLeft(event->reason());
}

void TDataCombo::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Shortcuts, navigation, Enter, Tab and Escape keep their usual meaning; only typed
    // characters are filtered.
    const bool shortcut =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (shortcut || typed.isEmpty()
        || (typed.size() == 1 && typed.front() < QChar(' ') && typed.front() != QChar('\b'))) {
        QComboBox::keyPressEvent(event);
        return;
    }
    const QString upper = typed.toUpper();
    if (upper.size() != 1 || !IsComboNumberChar(upper.front())) {
        event->accept(); // swallowed
        return;
    }
    if (upper == typed) {
        QComboBox::keyPressEvent(event);
        return;
    }
    QKeyEvent upperEvent(event->type(),
                         event->key(),
                         event->modifiers(),
                         upper,
                         event->isAutoRepeat(),
                         static_cast<ushort>(event->count()));
    QComboBox::keyPressEvent(&upperEvent);
    event->setAccepted(upperEvent.isAccepted());
}

void TDataCombo::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        UpdateLabel();
    }
}

bool DataComboIsValid(TDataCombo* combo)
{
    return combo == nullptr || combo->DoExit();
}

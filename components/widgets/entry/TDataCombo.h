#pragma once

#include <string>
#include <vector>

#include <QComboBox>

#include "entry/TDataBox.h"

// The numeric combo box: an editable combo whose items may stand for numbers (Values, entry i
// is the value text of item i). Only plain numbers can be typed (digits, "-", ".", "E"). When
// the box is left its text is tested against IntegerOnly, MinVal and MaxVal like the numeric
// edit's, but a valid entry is left as it stands.
class TDataCombo : public QComboBox, public TDataBox
{
    Q_OBJECT

public:
    // Editable, text "0", no limits, not integer-only, unit system 1, no values.
    explicit TDataCombo(QWidget* parent = nullptr);

    // When the text equals an item that has a value, the text first becomes that value; then
    // it is evaluated. Raises EAssignError when it is not a valid entry.
    long double Number();
    // The value clamped into MinVal..MaxVal; with IntegerOnly shown truncated toward zero,
    // otherwise with 8 significant digits.
    void SetNumber(long double value) override;

    // Value texts of the items, by item index.
    std::vector<std::string>& Values() { return m_values; }
    const std::vector<std::string>& Values() const { return m_values; }

    bool DoExit() override;

signals:
    void Entered();
    void Exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The text with an item's name replaced by its value (shown so in the box too).
    std::string EntryText();
    long double ReadNumber() override { return Number(); }

    std::vector<std::string> m_values;
};

// Runs the combo's exit validation and returns its valid flag. A null combo counts as valid.
bool DataComboIsValid(TDataCombo* combo);

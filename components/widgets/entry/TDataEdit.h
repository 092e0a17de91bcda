#pragma once

#include <QLineEdit>

#include "entry/TDataBox.h"

// The numeric input box of the input windows. The user types a number or an arithmetic
// expression; when the box is left (focus moves to another control of the window, Enter, or
// DataEditIsValid) the text is evaluated, tested against IntegerOnly, MinVal and MaxVal and
// shown again as a number ("2*3" becomes "6"). A refused entry is reported in an information
// box that names the entry (EntryName), and the focus goes back to the box. The attached label shows Caption and the units of the
// box's unit system.
class TDataEdit : public QLineEdit, public TDataBox
{
    Q_OBJECT

public:
    // Text "0", no limits, not integer-only, unit system 1.
    explicit TDataEdit(QWidget* parent = nullptr);

    bool Hex() const { return m_hex; }
    void SetHex(bool value) { m_hex = value; }

    // The text evaluated; raises EAssignError when it is not a valid entry.
    long double Number() const;
    // The value clamped into MinVal..MaxVal and shown with FormatDataValue.
    void SetNumber(long double value) override;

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
    long double ReadNumber() override { return Number(); }

    bool m_hex = false;
};

// Runs the box's exit validation and returns its valid flag; windows call it before they close
// or give up the focus. A null box (the focus is not in a numeric edit) counts as valid.
bool DataEditIsValid(TDataEdit* box);

#pragma once

#include <functional>
#include <string>

#include <QLabel>
#include <QPointer>
#include <QString>

#include "entry/DataValue.h"

class QWidget;

// What the numeric edit and the numeric combo have alike: a caption and a units pattern that
// their label shows in the box's unit system, the entry's name, the limits and the
// integer-only setting. The box is the widget that derives from this part; it says how its
// text is read as a number and how a number is shown in it.
class TDataBox
{
public:
    virtual ~TDataBox() = default;
    TDataBox(const TDataBox&) = delete;
    TDataBox& operator=(const TDataBox&) = delete;

    bool IntegerOnly() const { return m_integerOnly; }
    // Setting it rewrites MaxVal and MinVal, which clamps them to 32-bit integers.
    void SetIntegerOnly(bool value);

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& value);

    // The label is not owned; the box becomes its buddy. A label deleted first is forgotten.
    QLabel* EditLabel() const { return m_label; }
    void SetEditLabel(QLabel* label);

    // A maximum below MinVal becomes MinVal; a Number above the new maximum is lowered to it.
    long double MaxVal() const { return m_maxVal; }
    void SetMaxVal(long double value);
    // A minimum above MaxVal becomes MaxVal; a Number below the new minimum is raised to it.
    long double MinVal() const { return m_minVal; }
    void SetMinVal(long double value);

    // The value clamped into MinVal..MaxVal and shown as the box shows numbers.
    virtual void SetNumber(long double value) = 0;

    const std::string& UnitsString() const { return m_unitsString; }
    void SetUnitsString(const std::string& value);

    // 0 or less becomes 1, above 3 becomes 3. The value is not converted; the label changes.
    int Units() const { return m_units; }
    void SetUnits(int value);

    // The entry's name where no label says it all (a grid cell, the second of two edits under
    // one label): it stands for Caption in the entry's name.
    const std::string& FieldName() const { return m_fieldName; }
    void SetFieldName(const std::string& value);

    // What the entry is called, for a screen reader and in its messages: the field name (else
    // Caption) and " (" units ")" when UnitsString is set, without accelerator marks and with
    // single blanks; so it follows the units as the label does. Empty when the box has neither.
    QString EntryName() const;

    // Label text: Caption, and " (" units ")" when UnitsString is set (the combo renders only
    // "F" and "L"); the label is enabled with the box. The box's accessible name becomes its
    // EntryName (when it has one).
    void UpdateLabel();

    // True when the last exit validation succeeded.
    bool IsValid() const { return m_valid; }
    // The exit validation; returns the valid flag. Emits Exited first, with the text as typed.
    // A refused entry is reported through the message seam and the focus put back; exceptions
    // other than the validation's own pass on.
    virtual bool DoExit() = 0;

protected:
    // `box` is the widget deriving from this part; `kind` tells how it renders units and
    // writes limits into its messages.
    TDataBox(QWidget& box, EDataBox kind);

    // A refused entry reported: the box reset to the limit the entry passed (where the
    // validation says so), the message naming the entry, and the focus put back (into a hidden
    // box too when `focusHidden`).
    void ReportRefusedEntry(const TDataExit& result, bool focusHidden);
    void SetValid(bool value) { m_valid = value; }

    // The box's focus left it (after the box's own handling): the exit validation runs when the
    // user left a shown box for another control of its window, and not while a refused entry
    // is being reported.
    void FocusLeft(Qt::FocusReason reason);
    // The exit validation run from an event handler (RunDataBoxExit).
    void ExitFromEvent();

private:
    // The box's text read as a number; raises EAssignError when it is not a valid entry.
    virtual long double ReadNumber() = 0;
    bool HasNumber(long double& value);
    // A Number beyond the limit just written (above the maximum, below the minimum) is moved
    // onto it.
    void MoveNumberOnto(long double limit, bool isMax);

    QWidget& m_box;
    EDataBox m_kind;
    bool m_integerOnly = false;
    std::string m_caption;
    std::string m_fieldName;
    QPointer<QLabel> m_label;
    long double m_minVal = kDataMinDefault;
    long double m_maxVal = kDataMaxDefault;
    std::string m_unitsString;
    int m_units = 1;
    bool m_valid = false;
};

// While a box reports a refused entry (message box, focus put back), the focus moves this causes
// are not the user leaving a box, and no box validates on them; otherwise two boxes holding
// refused text would hand the focus to each other without end.
class TDataBoxReport
{
public:
    TDataBoxReport();
    ~TDataBoxReport();
    TDataBoxReport(const TDataBoxReport&) = delete;
    TDataBoxReport& operator=(const TDataBoxReport&) = delete;

    static bool Active();
};

// True when a focus change of this reason means the user left the box for another control of
// its window (not a popup, menu or another window taking the focus for a while).
bool DataBoxExitsOn(Qt::FocusReason reason);

// Runs a box's exit validation from an event handler: nothing may escape into Qt's event loop,
// so any exception left over is reported as a message.
void RunDataBoxExit(QWidget* box, const std::function<void()>& exit);

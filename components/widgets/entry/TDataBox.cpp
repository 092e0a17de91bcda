#include "entry/TDataBox.h"

#include <exception>

#include <QWidget>

#include "entry/TExpression.h"
#include "entry/Units.h"
#include "seams/MessageSeam.h"
#include "support/CaptionText.h"

namespace {

int g_reportDepth = 0; // GUI thread only

} // namespace

TDataBox::TDataBox(QWidget& box, EDataBox kind)
    : m_box(box)
    , m_kind(kind)
{}

void TDataBox::SetIntegerOnly(bool value)
{
    m_integerOnly = value;
    if (value) {
        SetMaxVal(m_maxVal);
        SetMinVal(m_minVal);
    }
}

void TDataBox::SetCaption(const std::string& value)
{
    m_caption = value;
    UpdateLabel();
}

void TDataBox::SetEditLabel(QLabel* label)
{
    m_label = label;
    if (label != nullptr) {
        label->setBuddy(&m_box);
    }
    UpdateLabel();
}

void TDataBox::SetMaxVal(long double value)
{
    // Stored first, so that the lowered Number is not clamped to the old maximum.
    m_maxVal = AdjustMaxVal(value, m_minVal, m_integerOnly);
    MoveNumberOnto(m_maxVal, true);
}

void TDataBox::SetMinVal(long double value)
{
    m_minVal = AdjustMinVal(value, m_maxVal, m_integerOnly);
    MoveNumberOnto(m_minVal, false);
}

void TDataBox::MoveNumberOnto(long double limit, bool isMax)
{
    long double number = 0;
    if (HasNumber(number) && (isMax ? number > limit : number < limit)) {
        SetNumber(limit);
    }
}

void TDataBox::SetUnitsString(const std::string& value)
{
    m_unitsString = value;
    UpdateLabel();
}

void TDataBox::SetUnits(int value)
{
    m_units = ClampUnitSystem(value);
    UpdateLabel();
}

void TDataBox::SetFieldName(const std::string& value)
{
    m_fieldName = value;
    UpdateLabel();
}

QString TDataBox::EntryName() const
{
    const std::string& what = m_fieldName.empty() ? m_caption : m_fieldName;
    if (what.empty()) {
        return {};
    }
    return CaptionAsRead(
        QString::fromStdString(DataLabelText(what, m_unitsString, m_units, m_kind)));
}

void TDataBox::UpdateLabel()
{
    // The name a screen reader reads follows the units as the label does.
    if (const QString name = EntryName(); !name.isEmpty()) {
        m_box.setAccessibleName(name);
    }
    if (m_label == nullptr) {
        return;
    }
    // The box's own Enabled setting, as the label belongs to the box alone.
    m_label->setEnabled(!m_box.testAttribute(Qt::WA_ForceDisabled));
    m_label->setText(
        QString::fromStdString(DataLabelText(m_caption, m_unitsString, m_units, m_kind)));
}

void TDataBox::ReportRefusedEntry(const TDataExit& result, bool focusHidden)
{
    TDataBoxReport report;
    if (result.ResetToLimit) {
        SetNumber(result.LimitValue);
    }
    ShowInformation(NamedEntryMessage(result.Message, EntryName().toStdString()), m_box.window());
    if (m_box.parentWidget() != nullptr && (focusHidden || m_box.isVisible())) {
        m_box.setFocus(Qt::OtherFocusReason);
    }
}

void TDataBox::FocusLeft(Qt::FocusReason reason)
{
    if (!DataBoxExitsOn(reason) || TDataBoxReport::Active() || !m_box.isVisible()) {
        return;
    }
    ExitFromEvent();
}

void TDataBox::ExitFromEvent()
{
    RunDataBoxExit(&m_box, [this] { DoExit(); });
}

bool TDataBox::HasNumber(long double& value)
{
    // A limit may be set while the text is not (yet) a valid entry: the limit is stored and the
    // text is left for the next exit validation to report.
    try {
        value = ReadNumber();
        return true;
    } catch (const EAssignError&) {
        return false;
    }
}

// ---- the numeric boxes' exits ----------------------------------------------------------------

TDataBoxReport::TDataBoxReport()
{
    ++g_reportDepth;
}

TDataBoxReport::~TDataBoxReport()
{
    --g_reportDepth;
}

bool TDataBoxReport::Active()
{
    return g_reportDepth > 0;
}

bool DataBoxExitsOn(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
           && reason != Qt::MenuBarFocusReason;
}

void RunDataBoxExit(QWidget* box, const std::function<void()>& exit)
{
    try {
        exit();
    } catch (const std::exception& e) {
        TDataBoxReport report;
        ShowInformation(e.what(), box != nullptr ? box->window() : nullptr);
    }
}

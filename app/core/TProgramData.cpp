/*
 * Converts the open project's scalar data and CPT points between English units (1) and SI (2), and
 * resets a project to its defaults. SetUnits walks kProjectFields, scaling each field that has a
 * value and units by that kind's factor. It scales curve 0 of the CPT profile with UnitFactor and
 * leaves each table to convert its own cells.
 */
#include "TProgramData.h"

#include <algorithm>

#include "ProjectFields.h"
#include "ProjectTables.h"
#include "entry/Units.h"
#include "plot/TGraphPlot.h"
#include "plot/TLine.h"

TProgramData::TProgramData() = default;

// The flag is read only once MethodRowOfCode finds a row for the code; a code without one gives
// false.
bool TProgramData::MethodSelected(int methodCode) const
{
    return MethodRowOfCode(methodCode) != nullptr
           && MethodFlags[static_cast<std::size_t>(methodCode)] != 0;
}

namespace {

// Qc of the CPT profile is in ksf / kPa, its depth in ft / m.
constexpr const char* kCptQcUnits = "F1/L2^2";
constexpr const char* kCptDepthUnits = "L2";

// An empty graph returns before Line(0) is asked for. X takes the Qc factor, Y the depth factor.
void ConvertCptPoints(TGraphPlot& cptProfile, int from, int to)
{
    if (cptProfile.LineCount() == 0) {
        return;
    }
    const long double qcFactor = UnitFactor(from, to, kCptQcUnits);
    const long double depthFactor = UnitFactor(from, to, kCptDepthUnits);
    TLine& curve = cptProfile.Line(0);
    for (int i = 0; i < curve.PointCount(); ++i) {
        curve.Points(i).X *= qcFactor;
        curve.Points(i).Y *= depthFactor;
    }
}

} // namespace

void TProgramData::SetUnits(int system, TProjectTables* tables, TGraphPlot* cptProfile)
{
    // A system of 5 becomes 2. If 2 is already in force nothing converts, but UnitSystem is still
    // set and the tables still take it.
    const int target = std::clamp(system, 1, 2);
    const int previous = UnitSystem;
    if (target != previous) {
        // Towards SI a value is multiplied by its factor, towards English divided by it.
        const bool toEnglish = target == 1;
        for (const TProjectField& field : kProjectFields) {
            if (field.Real != nullptr && field.Units != EFieldUnits::None) {
                const long double siPerEnglish = SiPerEnglish(field.Units);
                long double& value = this->*field.Real;
                // The same factor f serves both ways: v becomes v*f towards SI and (v*f)/f on the
                // way back.
                value = toEnglish ? value / siPerEnglish : value * siPerEnglish;
            }
        }
        // A held value outside 1..2 converts nothing in the points.
        if (cptProfile != nullptr && (previous == 1 || previous == 2)) {
            ConvertCptPoints(*cptProfile, previous, target);
        }
    }
    // Set even when unchanged, so a held value outside 1..2 is brought into range.
    UnitSystem = target;
    if (tables != nullptr) {
        tables->SetUnits(target);
    }
}

void ResetProject(TProgramData& data, TProjectTables* tables, TGraphPlot* cptProfile)
{
    // Every field, UnitSystem included, returns to its default before the tables take that system.
    data = TProgramData();
    if (tables != nullptr) {
        tables->SetUnits(data.UnitSystem);
        tables->ResetRows();
        // Cleared after the unit change and row reset, which both alter the tables.
        tables->ResetChanged();
    }
    if (cptProfile != nullptr) {
        cptProfile->SetLineCount(0);
    }
}

/*
 * Tells whether a change of unit system would give any number that a project file cannot hold,
 * without changing the project, and words the refusal. UnitChangeProblem makes the change on a
 * copy of the data and of CPT curve 0. It checks the scalars in kProjectFields order, then the
 * points, then each table, and returns the first problem's name.
 */
#include "UnitChange.h"

#include <algorithm>

#include "ProjectFields.h"
#include "ProjectTables.h"
#include "TProgramData.h"
#include "entry/StoredNumberLimits.h"
#include "plot/TGraphPlot.h"
#include "plot/TLine.h"

namespace {

bool Held(long double value)
{
    return CheckStoredNumber(value) == EStoredNumber::Held;
}

} // namespace

std::string UnitChangeProblem(const TProgramData& data,
                              const TProjectTables* tables,
                              const TGraphPlot* cptProfile,
                              int system)
{
    // Clamped as SetUnits does, so a system of 0 is checked as the change to 1.
    system = std::clamp(system, 1, 2);
    if (system == data.UnitSystem) {
        return {};
    }
    // The change itself, made on copies: the numbers are what it would make of them.
    TProgramData trial = data;
    // The points are copied into a graph of its own, and SetUnits gets no tables, so nothing of
    // the project converts.
    TGraphPlot trialProfile;
    if (cptProfile != nullptr && cptProfile->LineCount() > 0) {
        const TLine& curve = cptProfile->Line(0);
        trialProfile.SetLineCount(1);
        TLine& copy = trialProfile.Line(0);
        copy.SetPointCount(curve.PointCount());
        for (int i = 0; i < curve.PointCount(); ++i) {
            copy.Points(i) = curve.Points(i);
        }
    }
    trial.SetUnits(system, nullptr, &trialProfile);
    for (const TProjectField& field : kProjectFields) {
        if (field.Units != EFieldUnits::None && !Held(trial.*field.Real)) {
            return field.Name;
        }
    }
    if (trialProfile.LineCount() > 0) {
        const TLine& curve = trialProfile.Line(0);
        for (int i = 0; i < curve.PointCount(); ++i) {
            if (!Held(curve.Points(i).X) || !Held(curve.Points(i).Y)) {
                // Points are counted from 1: the point at index 0 is reported as "point 1".
                return "CPT profile, point " + std::to_string(i + 1);
            }
        }
    }
    if (tables != nullptr) {
        for (const TGridTable* table : tables->All()) {
            // Each table judges its own cells for the target system.
            if (std::string problem = table->UnitsProblem(system); !problem.empty()) {
                return problem;
            }
        }
    }
    return {};
}

std::string UnitChangeRefusal(const std::string& problem)
{
    return "The units cannot be changed: " + problem
           + " would be no number a project file can hold (at most 1E15 in size, and 0 or at "
             "least 1E-307).";
}

/*
 * Checks project input before a run and turns each problem into a warning naming the window where
 * it is fixed. The taper, modulus and remolded-strength checks each return one optional message,
 * and ValidateInput reports all three in turn. NegativeInputMessages instead collects every
 * negative value it finds. All checks read the project values and the soil table `D`, whose rows
 * each carry a per-layer sub-table.
 */
#include "InputChecks.h"

#include <cmath>

#include "ProjectTables.h"
#include "TProgramData.h"
#include "entry/NumberFormat.h"
#include "grid/TData.h"
#include "grid/TGridTable.h"

namespace {

// Degrees to radians and back, as the pile windows and the engine use it.
constexpr long double kDegreeFactor = 0.01745L;

// Pile length in the unit of OD (in / mm).
long double PileLengthInDiameterUnits(const TProgramData& data)
{
    // TL is in ft or m and OD in in or mm, so the factor is 12 or 1000: a 50 ft pile gives 600 in.
    return data.TL * (data.UnitSystem == 1 ? 12.0L : 1000.0L);
}

// Only these four pile types take part in the taper check; any other type skips it whatever its
// taper angle is.
bool IsTaperedType(int pileType)
{
    return pileType == PileTypeCode::kTimber || pileType == PileTypeCode::kRaymondStepTaper
           || pileType == PileTypeCode::kRaymondUniformTaper
           || pileType == PileTypeCode::kTaperedMonotube;
}

} // namespace

long double LargestTaperAngle(const TProgramData& data)
{
    const long double length = PileLengthInDiameterUnits(data);
    return std::atan(data.OD / 2.0L / length) / kDegreeFactor;
}

std::optional<std::string> TaperCheckMessage(const TProgramData& data)
{
    // The check applies only when FHWA is selected, the pile is tapered and the angle is above
    // zero. A zero or negative angle passes.
    if (!data.MethodSelected(MethodCode::kFhwa) || !IsTaperedType(data.PileType)
        || !(data.TaperAngle > 0)) {
        return std::nullopt;
    }
    const long double length = PileLengthInDiameterUnits(data);
    // OD 12 in, length 600 in and angle 1 degree give 12 - 1200 x tan(0.01745) ≈ 12 - 20.94 =
    // -8.94, so the message is returned. A tip of exactly 0 passes.
    const long double tip = data.OD - 2.0L * length * std::tan(data.TaperAngle * kDegreeFactor);
    if (tip >= 0) {
        return std::nullopt;
    }
    return "Taper angle is large since it generates a negative diameter at tip of pile.\n"
           "Taper angle should be smaller than "
           + FormatFloatFixed(LargestTaperAngle(data), 3)
           + " degrees.\n"
             "Please check input data (Pile Material Window)";
}

std::optional<std::string> ModulusCheckMessage(const TProgramData& data)
{
    // Zero is refused as well as negative values.
    if (data.E > 0) {
        return std::nullopt;
    }
    return "Modulus of Elasticity should be greater than zero.\n"
           "Please check input data (Pile Material Window)";
}

std::optional<std::string> RemoldedStrengthCheckMessage(const TProgramData& data,
                                                        const TGridTable& soilTable)
{
    // Only the first clay layer that fails is reported, numbered from 1.
    for (int row = 0; row < soilTable.RowCount(); ++row) {
        if (soilTable.GetInteger(SoilColumn::kSoilType, row) != SoilTypeCode::kClay) {
            continue;
        }
        const TGridTable* layer = soilTable.Cells(SoilColumn::kLayerData, row).GetTable();
        // A layer needs both a top row and a bottom row. Its remolded strength is faulted only
        // when both are zero.
        if (layer == nullptr || layer->RowCount() < 2) {
            continue;
        }
        if (layer->Cells(ClayColumn::kRemoldedStrength, 0).GetFloat() != 0
            || layer->Cells(ClayColumn::kRemoldedStrength, 1).GetFloat() != 0) {
            continue;
        }
        // The first selected method, by code, whose clay rule reads the remolded strength.
        const TMethodRow* method = nullptr;
        // The scan runs in code order, so the message names the lowest-coded selected method whose
        // clay rule reads this value. A clay layer with no such method selected raises no warning.
        for (int code = 1; code <= kMethodCount && method == nullptr; ++code) {
            const TMethodRow* candidate = MethodRowOfCode(code);
            if (candidate->icpClayRule && data.MethodSelected(code)) {
                method = candidate;
            }
        }
        if (method == nullptr) {
            continue;
        }
        return "Remolded Shear Strength for layer " + std::to_string(row + 1)
               + " should be greater than zero \nwhile using " + method->name
               + " Method.\nPlease check input data (Soils/Clay Window)";
    }
    return std::nullopt;
}

std::vector<std::string> NegativeInputMessages(const TProgramData& data,
                                               const TGridTable& soilTable,
                                               const std::vector<long double>& cptDepths)
{
    std::vector<std::string> messages;
    const bool circular = data.Circular != 0;
    const std::string pileWindow =
        circular ? "(Circular Pile Window)" : "(Noncircular Pile Window)";
    // Zero is accepted. Each negative value adds its own message, so several can come back
    // together.
    auto check = [&](long double value, const std::string& field, const std::string& window) {
        if (value < 0) {
            messages.push_back(field + " should not be negative.\nPlease check input data "
                               + window);
        }
    };
    // Only the fields of the pile's shape are checked: OD and ID for a circular pile, Perimeter
    // otherwise.
    if (circular) {
        check(data.OD, "Outside Diameter", pileWindow);
        check(data.ID, "Inside Diameter", pileWindow);
    } else {
        check(data.Perimeter, "Perimeter", pileWindow);
    }
    check(data.ZFL, "Zero-Friction Length", pileWindow);
    for (int row = 0; row < soilTable.RowCount(); ++row) {
        const TGridTable* layer = soilTable.Cells(SoilColumn::kLayerData, row).GetTable();
        if (layer == nullptr) {
            continue;
        }
        const int type = soilTable.GetInteger(SoilColumn::kSoilType, row);
        // Any soil type other than clay or silt points the user to the sand window.
        const char* window = type == SoilTypeCode::kClay   ? "(Soils/Clay Window)"
                             : type == SoilTypeCode::kSilt ? "(Soils/Silt Window)"
                                                           : "(Soils/Sand Window)";
        // Only the top row and bottom row of each layer are checked, and a layer without a
        // sub-table is skipped.
        for (int r = 0; r < layer->RowCount() && r < 2; ++r) {
            check(layer->Cells(SandColumn::kUnitWeight, r).GetFloat(),
                  "Effective Unit Weight for layer " + std::to_string(row + 1)
                      + (r == 0 ? " (top)" : " (bottom)"),
                  window);
        }
    }
    // CPT points are numbered from 1 in the message.
    for (std::size_t k = 0; k < cptDepths.size(); ++k) {
        check(cptDepths[k], "Depth of CPT point " + std::to_string(k + 1), "(CPT Data Window)");
    }
    return messages;
}

bool ValidateInput(const TProgramData& data,
                   const TGridTable& soilTable,
                   TInputCheckReporter& reporter)
{
    bool ok = true;
    // All three checks run even after one fails, so the user sees every warning at once. The
    // negative-value messages are not part of this result.
    for (const auto& message : {TaperCheckMessage(data),
                                ModulusCheckMessage(data),
                                RemoldedStrengthCheckMessage(data, soilTable)}) {
        if (message) {
            reporter.Warning(*message);
            ok = false;
        }
    }
    return ok;
}

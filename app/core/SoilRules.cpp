/*
 * Applies the editing rules to the soil layer table and to each layer's two-row property
 * sub-table. It bounds layer insertion and deletion, changes a layer's soil type while carrying
 * over the values both types share, and rounds blow counts. It also derives which layer properties
 * the selected capacity methods use. ChangeSoilType must read the old sub-table before it sets the
 * new type. The strength-choice and adhesion setters write only cells that differ, and report
 * whether anything changed.
 */
#include "SoilRules.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "MethodRules.h"
#include "ProjectTables.h"
#include "TProgramData.h"
#include "grid/TColumn.h"
#include "grid/TData.h"
#include "grid/TGridTable.h"

namespace {

// Sand and silt hold the friction angle, blow count and Ko in the same columns.
static_assert(SandColumn::kFrictionAngle == SiltColumn::kFrictionAngle
              && SandColumn::kBlowCount == SiltColumn::kBlowCount
              && SandColumn::kKo == SiltColumn::kKo);
// All three hold the unit weight and the user values in the same columns.
static_assert(SandColumn::kUnitWeight == ClayColumn::kUnitWeight
              && SandColumn::kUnitWeight == SiltColumn::kUnitWeight
              && SandColumn::kUserSkinFriction == ClayColumn::kUserSkinFriction
              && SandColumn::kUserSkinFriction == SiltColumn::kUserSkinFriction
              && SandColumn::kUserEndBearing == ClayColumn::kUserEndBearing
              && SandColumn::kUserEndBearing == SiltColumn::kUserEndBearing);

// The loops below stop at the smaller of this and the sub-table's row count, so a sub-table with
// fewer rows is read and written only as far as it goes.
constexpr int kLayerRows = 2; // top and bottom

// What one row (top or bottom) of a layer's sub-table takes to its new type.
struct TKeptValues
{
    long double UnitWeight = 0;
    long double UserSkin = 0;
    long double UserEnd = 0;
    // An empty optional means the old type had no such value, so Restore leaves the new template's
    // default in that cell.
    std::optional<long double> FrictionAngle; // sand or silt
    std::optional<std::int32_t> BlowCount;    // sand or silt
    std::optional<long double> Ko;            // sand or silt
    std::optional<long double> Undrained;     // clay or silt
};

// Reads the shared columns through SandColumn for every type, which the static_asserts above
// permit; silt's undrained strength comes from its own column.
TKeptValues Keep(const TGridTable& layer, int type, int r)
{
    TKeptValues k;
    k.UnitWeight = layer.Cells(SandColumn::kUnitWeight, r).GetFloat();
    k.UserSkin = layer.Cells(SandColumn::kUserSkinFriction, r).GetFloat();
    k.UserEnd = layer.Cells(SandColumn::kUserEndBearing, r).GetFloat();
    if (type == SoilTypeCode::kSand || type == SoilTypeCode::kSilt) {
        k.FrictionAngle = layer.Cells(SandColumn::kFrictionAngle, r).GetFloat();
        k.BlowCount = layer.Cells(SandColumn::kBlowCount, r).GetInteger();
        k.Ko = layer.Cells(SandColumn::kKo, r).GetFloat();
    }
    if (type == SoilTypeCode::kClay) {
        k.Undrained = layer.Cells(ClayColumn::kUndrainedStrength, r).GetFloat();
    } else if (type == SoilTypeCode::kSilt) {
        k.Undrained = layer.Cells(SiltColumn::kUndrainedStrength, r).GetFloat();
    }
    return k;
}

void Restore(TGridTable& layer, int type, int r, const TKeptValues& k)
{
    layer.Cells(SandColumn::kUnitWeight, r).SetFloat(k.UnitWeight);
    layer.Cells(SandColumn::kUserSkinFriction, r).SetFloat(k.UserSkin);
    layer.Cells(SandColumn::kUserEndBearing, r).SetFloat(k.UserEnd);
    // FrictionAngle alone guards all three writes because Keep fills FrictionAngle, BlowCount and
    // Ko together. From clay to sand this block is skipped, since clay kept none of them.
    if ((type == SoilTypeCode::kSand || type == SoilTypeCode::kSilt) && k.FrictionAngle) {
        layer.Cells(SandColumn::kFrictionAngle, r).SetFloat(*k.FrictionAngle);
        layer.Cells(SandColumn::kBlowCount, r).SetInteger(*k.BlowCount);
        layer.Cells(SandColumn::kKo, r).SetFloat(*k.Ko);
    }
    // From silt to clay the undrained strength moves from SiltColumn's column to ClayColumn's;
    // from sand to clay nothing was kept, so the template value stays.
    if (k.Undrained) {
        if (type == SoilTypeCode::kClay) {
            layer.Cells(ClayColumn::kUndrainedStrength, r).SetFloat(*k.Undrained);
        } else if (type == SoilTypeCode::kSilt) {
            layer.Cells(SiltColumn::kUndrainedStrength, r).SetFloat(*k.Undrained);
        }
    }
}

bool IsSoilType(int type)
{
    // Any code from kSand to kSilt inclusive counts as a soil type.
    return type >= SoilTypeCode::kSand && type <= SoilTypeCode::kSilt;
}

bool SetFloatIfDiffers(TData& cell, long double value)
{
    // The comparison is exact, so a write of an equal value is skipped and reported as no change.
    if (cell.GetFloat() == value) {
        return false;
    }
    cell.SetFloat(value);
    return true;
}

bool SetIntegerIfDiffers(TData& cell, std::int32_t value)
{
    if (cell.GetInteger() == value) {
        return false;
    }
    cell.SetInteger(value);
    return true;
}

} // namespace

bool SiltOffered(const TMethodFlags& methodFlags)
{
    return UsaceIsTheOnlyMethod(methodFlags);
}

bool CanAddSoilLayer(int layers)
{
    return layers < kMaxSoilLayers;
}

bool CanDeleteSoilLayer(int layers)
{
    return layers > 1;
}

int AddSoilLayer(TGridTable& soil)
{
    // InsertSoilLayer accepts row == RowCount(), so inserting there appends.
    return InsertSoilLayer(soil, soil.RowCount());
}

int InsertSoilLayer(TGridTable& soil, int row)
{
    // A return of -1 means nothing was inserted, either because the table already holds
    // kMaxSoilLayers rows or because row is outside 0..RowCount().
    if (!CanAddSoilLayer(soil.RowCount()) || row < 0 || row > soil.RowCount()) {
        return -1;
    }
    // A new row holds the column defaults: sand with the template's properties, depth and
    // limits 0, factors 1.
    soil.InsertRowGroup(row);
    return row;
}

int DeleteSoilLayer(TGridTable& soil, int row)
{
    if (row < 0 || row >= soil.RowCount()) {
        // An out-of-range row deletes nothing and returns the nearest valid row. For example, row
        // 7 in a 3-layer table gives 2, and an empty table gives 0.
        return std::clamp(row, 0, std::max(soil.RowCount() - 1, 0));
    }
    if (!CanDeleteSoilLayer(soil.RowCount())) {
        return row;
    }
    soil.DeleteRowGroup(row);
    // Deleting row 2 of 3 leaves RowCount() at 2, so min gives 1, the new last row. Otherwise the
    // same row is returned, now holding the layer that was below it.
    return std::min(row, soil.RowCount() - 1);
}

void ChangeSoilType(TGridTable& soil, int row, int newType)
{
    const int oldType = soil.GetInteger(SoilColumn::kSoilType, row);
    if (oldType == newType || !IsSoilType(newType)) {
        return;
    }
    // Up to two rows' values are captured here, before the type changes and the sub-table is
    // replaced.
    std::array<std::optional<TKeptValues>, kLayerRows> kept;
    if (const TGridTable* old = soil.Cells(SoilColumn::kLayerData, row).GetTable()) {
        for (int r = 0; r < std::min(old->RowCount(), kLayerRows); ++r) {
            kept[static_cast<std::size_t>(r)] = Keep(*old, oldType, r);
        }
    }
    // The new type gives the row a fresh sub-table from its template.
    soil.Columns(SoilColumn::kSoilType).SetInteger(row, newType);
    TGridTable* layer = soil.Cells(SoilColumn::kLayerData, row).GetTable();
    // With no new sub-table the kept values are dropped.
    if (layer == nullptr) {
        return;
    }
    for (int r = 0; r < std::min(layer->RowCount(), kLayerRows); ++r) {
        if (const auto& k = kept[static_cast<std::size_t>(r)]) {
            Restore(*layer, newType, r, *k);
        }
    }
}

std::int32_t RoundBlowCount(long double entry)
{
    // NaN is handled first because std::clamp compares with it falsely and would pass it through.
    if (std::isnan(entry)) {
        return 0;
    }
    const long double clamped = std::clamp(entry, 0.0L, 100.0L);
    // Ties to even, whatever the rounding mode in force.
    const long double down = std::floor(clamped);
    const long double fraction = clamped - down;
    auto n = static_cast<std::int32_t>(down);
    // For 12.5, down is 12 and fraction is 0.5 with n even, so the result is 12; 13.5 gives 14 and
    // 12.6 gives 13. An entry of 150 clamps to 100, and -3 clamps to 0.
    if (fraction > 0.5L || (fraction == 0.5L && n % 2 != 0)) {
        ++n;
    }
    return n;
}

TLayerPropertyUse LayerPropertyUse(const TMethodFlags& methodFlags)
{
    const auto on = [&methodFlags](int code) {
        // A method counts as selected only when its flag is exactly 1.
        return methodFlags[static_cast<std::size_t>(code)] == 1;
    };
    TLayerPropertyUse use;
    // Qc and UserValues become true when any selected method row has cone or userValues set.
    for (const TMethodRow& row : kMethodRows) {
        use.Qc = use.Qc || (row.cone && on(row.code));
        use.UserValues = use.UserValues || (row.userValues && on(row.code));
    }
    use.PiYsr = on(MethodCode::kIcpMtd);
    use.Adhesion = on(MethodCode::kFhwa);
    // The chain gives API precedence over USACE, and USACE over Lambda; with none of the three
    // selected, KoNotes stays None.
    if (on(MethodCode::kApi)) {
        use.KoNotes = EKoNotes::Api;
    } else if (on(MethodCode::kUsace)) {
        use.KoNotes = EKoNotes::Usace;
    } else if (on(MethodCode::kLambda)) {
        use.KoNotes = EKoNotes::Lambda;
    }
    return use;
}

std::array<std::string, 4> KoNoteLines(EKoNotes notes)
{
    switch (notes) {
    case EKoNotes::Usace:
        return {"3. Data for USACE Computation Method",
                "(Ko also used for Lambda Method)",
                "(USACE recommends Ko=1.25 for compression",
                "and Ko=0.5 to 0.7 for tension)"};
    case EKoNotes::Lambda:
        return {"3. Data for Revised Lambda Computation Method",
                "(Not used in other methods)",
                "(API recommends Ko=1 for full displacement",
                "piles and Ko=0.8 for open ended pipe piles)"};
    case EKoNotes::Api:
    // Api and None leave the switch and take the API lines below.
    case EKoNotes::None:
        break;
    }
    return {"3. Data for API Computation Method",
            "(Ko also used for Lambda Method)",
            "(API recommends Ko=1 for full displacement",
            "piles and Ko=0.8 for open ended pipe piles)"};
}

bool BlowCountsGiven(const TGridTable& layer)
{
    for (int r = 0; r < std::min(layer.RowCount(), kLayerRows); ++r) {
        // A nonzero count in either row marks the layer as described by blow counts.
        if (layer.Cells(SandColumn::kBlowCount, r).GetInteger() != 0) {
            return true;
        }
    }
    return false;
}

bool KeepStrengthChoice(TGridTable& layer, bool frictionAngleChosen)
{
    bool changed = false;
    for (int r = 0; r < std::min(layer.RowCount(), kLayerRows); ++r) {
        if (frictionAngleChosen) {
            // Clears the unchosen way in both rows; |= keeps changed true once any cell was
            // written.
            changed |= SetIntegerIfDiffers(layer.Cells(SandColumn::kBlowCount, r), 0);
        } else {
            changed |= SetFloatIfDiffers(layer.Cells(SandColumn::kFrictionAngle, r), 0);
        }
    }
    return changed;
}

int AdhesionOptionOf(const TGridTable& layer)
{
    if (layer.RowCount() < kLayerRows) {
        // A sub-table shorter than two rows reports the estimated option, since the option is read
        // from the bottom row.
        return AdhesionOptionCode::kEstimated;
    }
    return layer.Cells(ClayColumn::kAdhesionMethod, kLayerRows - 1).GetInteger();
}

bool SetAdhesionOption(TGridTable& layer, int option)
{
    bool changed = false;
    for (int r = 0; r < std::min(layer.RowCount(), kLayerRows); ++r) {
        // Writes the same option to both rows, so reading it from the bottom row matches what was
        // set.
        changed |= SetIntegerIfDiffers(layer.Cells(ClayColumn::kAdhesionMethod, r), option);
    }
    return changed;
}

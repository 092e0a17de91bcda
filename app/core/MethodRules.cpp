/*
 * Applies the computation-method choices to the project's tables. The method flags are indexed by
 * method code, and only the value 1 counts as selected. Silt-layer conversion and the user-value
 * column visibility both walk the rows of the soil table `D` and the sub-table of each row.
 */
#include "MethodRules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>

#include "ProjectTables.h"
#include "TProgramData.h"
#include "grid/TColumn.h"
#include "grid/TData.h"
#include "grid/TGridTable.h"

namespace {

// The user-value columns whose visibility ShowUserValueColumns toggles together.
constexpr int kUserValueColumns[] = {SandColumn::kUserSkinFriction, SandColumn::kUserEndBearing};

// A copy of the silt values that must outlive the silt sub-table, which is replaced when the soil
// type changes.
struct TKeptSiltRow
{
    long double UnitWeight = 0;
    long double FrictionAngle = 0;
    std::int32_t BlowCount = 0;
    long double Ko = 0;
};

} // namespace

bool TaperAngleKept(int loadSettlementMethod, int fhwaFlag)
{
    // Any method code up to kFhwa keeps the angle, and so does fhwaFlag 1.
    return loadSettlementMethod <= MethodCode::kFhwa || fhwaFlag == 1;
}

bool TensionFactorUsed(int loadDirection, const TMethodFlags& methodFlags)
{
    if (loadDirection != LoadDirectionCode::kTension) {
        return false;
    }
    return std::any_of(kMethodRows.begin(), kMethodRows.end(), [&](const TMethodRow& row) {
        return row.tensionFactor && methodFlags[static_cast<std::size_t>(row.code)] == 1;
    });
}

bool UsaceIsTheOnlyMethod(const TMethodFlags& methodFlags)
{
    // The sum starts at index 1, so flag 0 is not counted. For example, USACE plus one other
    // method sums to 2 and gives false.
    const int selected = std::accumulate(methodFlags.begin() + 1, methodFlags.end(), 0);
    return methodFlags[MethodCode::kUsace] == 1 && selected == 1;
}

bool ConvertSiltLayersToSand(const TMethodFlags& methodFlags, TProjectTables& tables)
{
    if (UsaceIsTheOnlyMethod(methodFlags)) {
        return false;
    }
    TGridTable& soil = tables.D();
    bool changed = false;
    for (int row = 0; row < soil.RowCount(); ++row) {
        if (soil.GetInteger(SoilColumn::kSoilType, row) != SoilTypeCode::kSilt) {
            continue;
        }
        TGridTable* silt = soil.Cells(SoilColumn::kLayerData, row).GetTable();
        if (silt == nullptr) {
            continue;
        }
        // Zero-initialised, so a silt table with one row copies only its top row.
        std::array<TKeptSiltRow, 2> kept{};
        const int rows = std::min(silt->RowCount(), 2);
        for (int r = 0; r < rows; ++r) {
            kept[static_cast<std::size_t>(r)] = {
                silt->Cells(SiltColumn::kUnitWeight, r).GetFloat(),
                silt->Cells(SiltColumn::kFrictionAngle, r).GetFloat(),
                silt->Cells(SiltColumn::kBlowCount, r).GetInteger(),
                silt->Cells(SiltColumn::kKo, r).GetFloat()};
        }
        // The new soil type gives the row a fresh sand sub-table from the template.
        soil.Columns(SoilColumn::kSoilType).SetInteger(row, SoilTypeCode::kSand);
        // The row is looked up again because `silt` no longer refers to the row's sub-table after
        // the type change.
        if (TGridTable* sand = soil.Cells(SoilColumn::kLayerData, row).GetTable()) {
            // Only rows present in both the silt copy and the new sand table are copied.
            for (int r = 0; r < rows && r < sand->RowCount(); ++r) {
                const TKeptSiltRow& k = kept[static_cast<std::size_t>(r)];
                sand->Cells(SandColumn::kUnitWeight, r).SetFloat(k.UnitWeight);
                sand->Cells(SandColumn::kFrictionAngle, r).SetFloat(k.FrictionAngle);
                sand->Cells(SandColumn::kBlowCount, r).SetInteger(k.BlowCount);
                sand->Cells(SandColumn::kKo, r).SetFloat(k.Ko);
            }
        }
        // The layer counts as changed even when no sand sub-table came with the new type.
        changed = true;
    }
    return changed;
}

void ShowUserValueColumns(TProjectTables& tables, bool shown)
{
    auto show = [shown](TGridTable& table) {
        for (int col : kUserValueColumns) {
            // Indices beyond a table's column count are skipped, so narrower tables are left as
            // they are.
            if (col < table.ColumnCount()) {
                table.Columns(col).SetVisible(shown);
            }
        }
    };
    TGridTable& soil = tables.D();
    for (int row = 0; row < soil.RowCount(); ++row) {
        if (TGridTable* layer = soil.Cells(SoilColumn::kLayerData, row).GetTable()) {
            show(*layer);
            RefreshTableEditor(*layer);
        }
    }
    // The sand and clay templates receive the same setting as the layers.
    show(tables.tblDataSand());
    show(tables.tblDataClay());
}

/*
 * Turns plot data from the engine's plot-data file into the ten result graphs, and into the values
 * the project keeps. ReadPlotFile reads the file and hands the data to FillResultGraphs. That
 * function matches the capacity curves to the selected methods and checks the list sizes before it
 * changes any graph. It then clears, sizes, names and fills the graphs, adds the soil-layer bands
 * and applies the unit system. Any EInOutError leaves every graph cleared and puts the reason in
 * Message. KeepPlotResult copies the row count, perimeter and GRLWEAP profile into the project
 * only after a read that is Ok.
 */
#include "ResultGraphs.h"

#include <algorithm>

#include "InputFile.h"
#include "ProgramConstants.h"
#include "TProgramData.h"
#include "entry/NumberFormat.h"

namespace {

// Significant digits used when a t-z curve's depth is written into its legend name.
constexpr int kShortestGeneralDigits = 15;
// Fill codes, carried as the X of each layer's single point. The silt code is used for every soil
// type other than 1 and 2.
constexpr long double kSandFill = 7.0L;
constexpr long double kClayFill = 1.0L;
constexpr long double kSiltFill = 0.0L;
// pltAxial and PltQw each get this many points; FillLoadGraphs sets point 0 to {0, 0}.
constexpr int kAxialPoints = kPlotLoadCases + 1; // the origin, then one per tip movement

// Sets only fixed captions, unit placeholders and axis placement; curve counts and points are left
// alone.
void Setup(TGraphPlot& plot,
           const char* caption,
           const char* xCaption,
           const char* xUnits,
           const char* yCaption,
           const char* yUnits,
           bool xOnTop)
{
    plot.SetCaption(caption);
    plot.SetXCaption(xCaption);
    plot.SetXUnits(xUnits);
    plot.SetYCaption(yCaption);
    plot.SetYUnits(yUnits);
    plot.SetXOnTop(xOnTop);
}

// One line per curve, each with kPlotTzPoints points: X is displacement z and Y is load transfer
// t. Each curve's Z and T must hold at least kPlotTzPoints entries.
void FillTzGraph(TGraphPlot& plot, const std::vector<TPlotTzCurve>& curves, int units)
{
    plot.SetLineCount(static_cast<int>(curves.size()));
    plot.SetPointCount(kPlotTzPoints);
    // Unit system 1 is feet; any other value is labelled metres.
    const char* unit = units == 1 ? " ft" : " m";
    for (int i = 0; i < plot.LineCount(); ++i) {
        const TPlotTzCurve& curve = curves[static_cast<std::size_t>(i)];
        plot.Line(i).Name = FormatFloatGeneral(curve.Depth, kShortestGeneralDigits) + unit;
        for (int k = 0; k < kPlotTzPoints; ++k) {
            plot.Point(i, k).X = curve.Z[static_cast<std::size_t>(k)];
            plot.Point(i, k).Y = curve.T[static_cast<std::size_t>(k)];
        }
    }
}

// The graphs of the capacity curves against depth, each taking every curve.
std::array<TGraphPlot*, 4> CapacityGraphs(TResultGraphs& graphs)
{
    // Curve i has the same index in all four graphs, so one name loop and one fill loop serve them
    // all.
    return {&graphs.pltSkin, &graphs.pltTip, &graphs.pltTotal, &graphs.pltUSkin};
}

// The graphs that show the soil layers beside their curves.
std::array<TGraphPlot*, 6> DepthGraphs(TResultGraphs& graphs)
{
    return {&graphs.pltUSkin,
            &graphs.pltSkin,
            &graphs.pltTip,
            &graphs.pltTotal,
            &graphs.pltLoad,
            &graphs.pltCombine};
}

// Every list of the data holds the counts its header gives, so no graph is filled from a
// short list.
void CheckPlotDataComplete(const TPlotData& data, std::size_t curveCount)
{
    const auto rowCount = static_cast<std::size_t>(data.RowCount);
    // A negative RowCount is rejected, and Capacity must hold exactly one list per selected
    // method.
    bool complete = data.RowCount >= 0 && data.Capacity.size() == curveCount;
    for (const auto& curve : data.Capacity) {
        complete = complete && curve.size() == rowCount;
    }
    // Each load case's load list and position list must also hold RowCount entries, because
    // FillLoadGraphs indexes them up to RowCount.
    for (int c = 0; c < kPlotLoadCases; ++c) {
        complete = complete && data.Load[static_cast<std::size_t>(c)].size() == rowCount
                   && data.LoadPosition[static_cast<std::size_t>(c)].size() == rowCount;
    }
    if (!complete) {
        throw EInOutError("This file either invalid or incomplete.");
    }
}

// The position of the load-settlement method among the capacity curves; -1 when it has none.
int LoadSettlementCurve(const std::vector<int>& methods, int loadSettlementMethod)
{
    // The scan does not stop at the first match: if a code appears twice, the last position is
    // kept.
    int curve = -1;
    for (std::size_t i = 0; i < methods.size(); ++i) {
        if (methods[i] == loadSettlementMethod) {
            curve = static_cast<int>(i);
        }
    }
    return curve;
}

// The curve and point counts of every graph, and the axes that follow the load direction.
void SizeResultGraphs(TResultGraphs& graphs,
                      const TPlotData& data,
                      const TPlotReadOptions& options,
                      int loadSettlementCurve)
{
    // Any LoadDirection of 0 or below counts as compression, which puts the X axis on top for the
    // axial and Q-w graphs.
    const bool compression = options.LoadDirection <= 0;
    const int rows = data.RowCount;
    for (TGraphPlot* plot : CapacityGraphs(graphs)) {
        plot->SetLineCount(data.CurveCount);
        plot->SetPointCount(rows);
    }
    graphs.pltAxial.SetLineCount(1);
    graphs.PltQw.SetLineCount(1);
    graphs.pltLoad.SetLineCount(kPlotLoadCases);
    graphs.pltCombine.SetLineCount(3);
    graphs.pltAxial.SetXOnTop(compression);
    graphs.PltQw.SetXOnTop(compression);
    graphs.pltLoad.SetPointCount(rows);
    // With no load-settlement curve, the combined graph gets zero points. AddLayersGraphPlot then
    // skips it, so it shows no layer bands either.
    graphs.pltCombine.SetPointCount(loadSettlementCurve >= 0 ? rows : 0);
    graphs.pltAxial.SetPointCount(kAxialPoints);
    graphs.PltQw.SetPointCount(kAxialPoints);
}

// The settlement captions, and the names of the capacity curves (the methods' curve names in
// the file's order), of the load-settlement curve and of the combined graph's three curves.
void NameResultCurves(TResultGraphs& graphs,
                      const TPlotData& data,
                      const TPlotReadOptions& options,
                      const std::vector<int>& methods)
{
    // The movements are in inches or metres, and the caption says so; a unit placeholder
    // beside it would name a second unit (the Q-w graph's millimetres) over the same numbers.
    const std::string settlement = data.Units == 1 ? "Settlement, in." : "Settlement, m";
    graphs.pltAxial.SetYCaption(settlement);
    graphs.pltAxial.SetYUnits("");
    graphs.PltQw.SetYCaption(settlement);
    graphs.PltQw.SetYUnits("");
    // In tension only the axial graph is relabelled; the Q-w graph keeps the settlement caption.
    if (options.LoadDirection == 1) {
        graphs.pltAxial.SetYCaption(data.Units == 1 ? "Uplift, in." : "Uplift, m");
    }

    // CapacityCurveMethods returns exactly CurveCount codes (it drops one or throws otherwise), so
    // methods[i] stays in range.
    for (int i = 0; i < data.CurveCount; ++i) {
        const std::string name = MethodCurveName(methods[static_cast<std::size_t>(i)]);
        for (TGraphPlot* plot : CapacityGraphs(graphs)) {
            plot->Line(i).Name = name;
        }
    }
    // The name comes from the data's load-settlement method code; it is empty when that code is
    // not in the method table.
    graphs.pltAxial.Line(0).Name = MethodCurveName(data.LoadSettlementMethod);
    graphs.pltCombine.Line(0).Name = "Skin Friction";
    // In tension the second curve is named Self Weight, although it still takes the tip points of
    // curve s.
    graphs.pltCombine.Line(1).Name = options.LoadDirection == 1 ? "Self Weight" : "Tip Resistance";
    graphs.pltCombine.Line(2).Name = "Total Capacity";
}

// The capacity rows into the four depth graphs; the load-settlement method's rows also into
// the combined graph and the GRLWEAP profile.
void FillCapacityGraphs(TResultGraphs& graphs, const TPlotData& data, TPlotReadResult& result)
{
    // s is -1 when no curve is the load-settlement method. Then i == s never holds and the profile
    // stays empty.
    const int s = result.LoadSettlementCurve;
    const int rows = data.RowCount;
    result.GrlweapProfile.reserve(s >= 0 ? static_cast<std::size_t>(rows) : 0);
    for (int i = 0; i < data.CurveCount; ++i) {
        const auto& curve = data.Capacity[static_cast<std::size_t>(i)];
        for (int j = 0; j < rows; ++j) {
            const TPlotCapacityRow& row = curve[static_cast<std::size_t>(j)];
            graphs.pltSkin.Point(i, j) = {row.Side, row.Depth};
            graphs.pltTip.Point(i, j) = {row.Tip, row.Depth};
            graphs.pltTotal.Point(i, j) = {row.Total, row.Depth};
            graphs.pltUSkin.Point(i, j) = {row.UnitSide, row.Depth};
            // Profile rows follow the file's row order, one per row of curve s.
            if (i == s) {
                result.GrlweapProfile.push_back({row.Depth, row.UnitSide, row.Tip});
            }
        }
    }
    if (s >= 0) {
        for (int j = 0; j < rows; ++j) {
            // Copies points already filled for curve s, so the combined graph shows exactly the
            // numbers of the three single graphs.
            graphs.pltCombine.Point(0, j) = graphs.pltSkin.Point(s, j);
            graphs.pltCombine.Point(1, j) = graphs.pltTip.Point(s, j);
            graphs.pltCombine.Point(2, j) = graphs.pltTotal.Point(s, j);
        }
    }
}

// The load distribution, and the load-settlement curves at the head and the tip from the
// origin.
void FillLoadGraphs(TResultGraphs& graphs, const TPlotData& data)
{
    for (int c = 0; c < kPlotLoadCases; ++c) {
        for (int j = 0; j < data.RowCount; ++j) {
            // X is the load and Y is its position along the pile, one line per load case.
            graphs.pltLoad.Point(c, j) = {
                data.Load[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)],
                data.LoadPosition[static_cast<std::size_t>(c)][static_cast<std::size_t>(j)]};
        }
    }
    graphs.pltAxial.Point(0, 0) = {0, 0};
    graphs.PltQw.Point(0, 0) = {0, 0};
    for (int k = 1; k <= kPlotLoadCases; ++k) {
        // Load-settlement row k - 1 becomes point k, after the origin at point 0.
        const TPlotLoadSettlementRow& row = data.LoadSettlement[static_cast<std::size_t>(k - 1)];
        graphs.pltAxial.Point(0, k) = {row.TopLoad, row.TopMovement};
        graphs.PltQw.Point(0, k) = {row.TipLoad, row.TipMovement};
    }
}

} // namespace

// Only the two t-z graphs put their X axis at the bottom; the other eight put it on top.
TResultGraphs::TResultGraphs()
{
    Setup(pltUSkin,
          "Unit Skin Friction vs Depth",
          "Unit Skin Friction",
          "F1/L2^2",
          "Depth",
          "L2",
          true);
    Setup(pltSkin,
          "Accumulated Skin Friction vs Depth",
          "Accumulated Skin Friction ",
          "F1",
          "Depth ",
          "L2",
          true);
    Setup(pltTip, "Tip Resistance vs Depth", "Tip Resistance ", "F1", "Depth ", "L2", true);
    Setup(pltTotal, "Total Capacity vs Depth", "Total Capacity ", "F1", "Depth ", "L2", true);
    Setup(pltLoad, "Load Distribution", "Total Capacity ", "F1", "Depth ", "L2", true);
    Setup(pltCombine, "Combine Plot", "Axial Capacity", "F1", "Depth", "L2", true);
    Setup(pltAxial, "Axial Load vs Settlement", "Axial Load ", "F1", "Settlement ", "", true);
    Setup(pltTZcurves,
          "Internally-Generated t-z Curves",
          "Displacement, z",
          "L",
          "Unit Load Transfer, t",
          "F/L^2",
          false);
    Setup(PltExtraTZ,
          "Extra t-z curves at User Specified Depths",
          "Displacement, z",
          "L",
          "Unit Load Transfer, t",
          "F/L^2",
          false);
    Setup(PltQw,
          "Internally-Generated Q-w Curve",
          "Tip Resistance, Q",
          "F1",
          "Tip Movement,w",
          "L1",
          true);
}

// FillResultGraphs applies the unit system through this list, and Clear empties graphs through it.
std::array<TGraphPlot*, 10> TResultGraphs::All()
{
    return {&pltUSkin,
            &pltSkin,
            &pltTip,
            &pltTotal,
            &pltLoad,
            &pltCombine,
            &pltAxial,
            &pltTZcurves,
            &PltExtraTZ,
            &PltQw};
}

// Only line and layer counts are reset; point counts are set again by the next fill.
void TResultGraphs::Clear()
{
    for (TGraphPlot* plot : All()) {
        plot->SetLineCount(0);
        plot->SetLayerCount(0);
    }
}

std::string MethodCurveName(int methodCode)
{
    const TMethodRow* row = MethodRowOfCode(methodCode);
    // Returns an empty name when the code is not in the method table.
    return row != nullptr ? row->curveName : std::string();
}

std::vector<int>
CapacityCurveMethods(const TPlotReadOptions& options, int curveCount, int headerLine)
{
    // The table's rows stand in the file's order; the cone methods are computed only with the
    // offshore flag.
    std::vector<int> methods;
    // row.code indexes MethodFlags directly, and only a flag of exactly 1 selects the method.
    for (const TMethodRow& row : kMethodRows) {
        if (options.MethodFlags[static_cast<std::size_t>(row.code)] == 1
            && (!row.cone || options.OffshoreFlag == 1)) {
            methods.push_back(row.code);
        }
    }
    const int count = static_cast<int>(methods.size());
    // The method on user values comes first; without user values the engine leaves it out.
    if (curveCount == count - 1 && count > 0 && MethodRowOfCode(methods.front())->userValues) {
        methods.erase(methods.begin());
    } else if (curveCount != count) {
        // Curves named after the wrong methods would show one method's numbers as another's.
        throw EInOutError("Error on Line " + std::to_string(headerLine) + " Item 1\rThe file holds "
                          + std::to_string(curveCount)
                          + " capacity curves, but the project selects " + std::to_string(count)
                          + " methods.");
    }
    return methods;
}

void AddLayersGraphPlot(TGraphPlot& graph, const std::vector<TSoilLayerInfo>& layers)
{
    // Graphs without curves or points get no bands, such as the combined graph when no
    // load-settlement curve was found.
    if (graph.LineCount() < 1 || graph.PointCount() < 1) {
        return;
    }
    // One point per layer; only LayerPoint(i, 0) is filled below.
    graph.SetLayerCount(static_cast<int>(layers.size()), 1);
    for (int i = 0; i < graph.LayerCount(); ++i) {
        const TSoilLayerInfo& layer = layers[static_cast<std::size_t>(i)];
        TLine& line = graph.Layer(i);
        TFloatPoint& point = graph.LayerPoint(i, 0);
        if (layer.SoilType == 1) {
            line.Name = " SAND ";
            point.X = kSandFill;
        } else if (layer.SoilType == 2) {
            line.Name = " CLAY ";
            point.X = kClayFill;
        } else {
            // Every other soil type, silt included, is named by its 1-based position, e.g. the
            // third layer becomes "LAYER 3".
            line.Name = "LAYER " + std::to_string(i + 1);
            point.X = kSiltFill;
        }
        point.Y = layer.BottomDepth;
    }
}

// Both checks run before graphs.Clear, so a throw here leaves the graphs as they were.
TPlotReadResult
FillResultGraphs(TResultGraphs& graphs, const TPlotData& data, const TPlotReadOptions& options)
{
    const std::vector<int> methods =
        CapacityCurveMethods(options, data.CurveCount, data.HeaderLine);
    CheckPlotDataComplete(data, methods.size());

    TPlotReadResult result;
    result.Ok = true;
    result.PlotRowCount = data.RowCount;
    // A perimeter below 1e-6 counts as not given and is derived from OD. For example, OD 24 gives
    // about 24 x 3.1416 = 75.40.
    result.Perimeter = options.Perimeter < 0.000001L ? options.OD * kPiTo4 : options.Perimeter;
    result.LoadSettlementCurve = LoadSettlementCurve(methods, data.LoadSettlementMethod);

    // Start from empty graphs: curves of an earlier read keep no names or flags.
    graphs.Clear();
    SizeResultGraphs(graphs, data, options, result.LoadSettlementCurve);
    NameResultCurves(graphs, data, options, methods);
    FillCapacityGraphs(graphs, data, result);
    FillTzGraph(graphs.pltTZcurves, data.TzCurves, data.Units);
    FillLoadGraphs(graphs, data);
    if (data.HasExtraTz) {
        FillTzGraph(graphs.PltExtraTZ, data.ExtraTzCurves, data.Units);
    }
    // Only the six depth graphs get soil bands; the t-z, axial and Q-w graphs have a different Y
    // axis.
    for (TGraphPlot* plot : DepthGraphs(graphs)) {
        AddLayersGraphPlot(*plot, options.Layers);
    }
    // The unit system is applied last, after every point and name is in place.
    for (TGraphPlot* plot : graphs.All()) {
        plot->SetUnits(data.Units);
    }
    return result;
}

TPlotReadResult
ReadPlotFile(TResultGraphs& graphs, const std::string& path, const TPlotReadOptions& options)
{
    // Reading, parsing and filling can each raise EInOutError; any other exception passes on to
    // the caller.
    try {
        TWordReader reader = ReadInputFile(path);
        const TPlotData data = ReadPlotData(reader, options.PrintExtraTz == 1);
        return FillResultGraphs(graphs, data, options);
    } catch (const EInOutError& e) {
        // Clearing here means a failed read never leaves an earlier or partly filled result on
        // screen.
        graphs.Clear();
        TPlotReadResult result;
        // Message parts are separated by \r; Ok stays false.
        result.Message =
            std::string(kPlotReadFailedText) + "\rPlot data file \"" + path + "\":\r" + e.Message();
        return result;
    }
}

TPlotReadOptions PlotReadOptionsFor(const TProgramData& data, const TGridTable& soilTable)
{
    TPlotReadOptions options;
    options.MethodFlags = data.MethodFlags;
    options.OffshoreFlag = data.OffshoreFlag;
    options.LoadDirection = data.LoadDirection;
    options.PrintExtraTz = data.PrintExtraTz;
    options.Perimeter = data.Perimeter;
    options.OD = data.OD;
    // The layers are taken from the soil table at the time of the read, not from the plot file.
    options.Layers = SoilLayersFromTable(soilTable);
    return options;
}

void KeepPlotResult(TProgramData& data, const TPlotReadResult& result)
{
    // A failed read leaves the project's earlier values untouched.
    if (!result.Ok) {
        return;
    }
    data.PlotRowCount = result.PlotRowCount;
    data.Perimeter = result.Perimeter;
    // Every column is zeroed first, so rows past the new profile do not keep an earlier run's
    // values.
    for (auto& column : data.GrlweapProfile) {
        column.fill(0.0L);
    }
    // Profile rows beyond the capacity of the project's columns are dropped.
    const std::size_t rows = std::min(result.GrlweapProfile.size(), data.GrlweapProfile[0].size());
    for (std::size_t k = 0; k < rows; ++k) {
        data.GrlweapProfile[0][k] = result.GrlweapProfile[k].Depth;
        data.GrlweapProfile[1][k] = result.GrlweapProfile[k].UnitSkinFriction;
        data.GrlweapProfile[2][k] = result.GrlweapProfile[k].TipResistance;
    }
}

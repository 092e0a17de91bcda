// Every result graph's axis titles name one unit, the unit its numbers are in, in both unit
// systems. The two examples describe one pile, in English and in SI units; the real engine
// runs each (compression and tension), the program reads the plot data into its graphs, and
// each axis title is read as the chart draws it and as the workbook export writes it.
//
// The unit each axis's numbers are in is the plot-data file's: capacity rows in ft and kips
// (ksf for the unit skin friction) or m and kN (kPa); t-z curves with t in psi and z in inches,
// or kPa and m; the load distribution in ft and kips or m and kN; the load-settlement lines
// with loads in kips or kN and movements in inches or metres. The values confirm it: the same
// quantity of the same pile, taken in the two titles' units, agrees between the runs, and the
// last tip movement of the solver is 2 inches (0.0508 m) whichever system the title names.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalysisRun.h"
#include "ExampleRun.h"
#include "ProjectFile.h"
#include "ProjectTables.h"
#include "ResultGraphs.h"
#include "SpreadsheetExport.h"
#include "TProgramData.h"
#include "TestFolder.h"
#include "plot/PlotDrawing.h"
#include "plot/PlotRecordingCanvas.h"
#include "plot/TGraphPlot.h"

namespace fs = std::filesystem;

namespace {

// A physical unit: its dimension (powers of force and length) and its size in kN and m.
struct TUnit
{
    int Force = 0;
    int Length = 0;
    double Size = 1.0;
};

constexpr double kMetresPerFoot = 0.3048;
constexpr double kMetresPerInch = 0.0254;
constexpr double kKilonewtonsPerKip = 4.4482216152605;
constexpr double kKilonewtonsPerPound = kKilonewtonsPerKip / 1000.0;

constexpr TUnit kFoot{0, 1, kMetresPerFoot};
constexpr TUnit kInch{0, 1, kMetresPerInch};
constexpr TUnit kMetre{0, 1, 1.0};
constexpr TUnit kKip{1, 0, kKilonewtonsPerKip};
constexpr TUnit kKilonewton{1, 0, 1.0};
constexpr TUnit kKsf{1, -2, kKilonewtonsPerKip / (kMetresPerFoot * kMetresPerFoot)};
constexpr TUnit kPsi{1, -2, kKilonewtonsPerPound / (kMetresPerInch * kMetresPerInch)};
constexpr TUnit kKilopascal{1, -2, 1.0};

// Unit texts a title may use, each with its unit.
std::optional<TUnit> SimpleUnit(const std::string& text)
{
    static const std::map<std::string, TUnit> kUnits = {
        {"in", kInch},
        {"in.", kInch},
        {"inch", kInch},
        {"ft", kFoot},
        {"ft.", kFoot},
        {"m", kMetre},
        {"mm", TUnit{0, 1, 0.001}},
        {"kips", kKip},
        {"kip", kKip},
        {"lbs", TUnit{1, 0, kKilonewtonsPerPound}},
        {"kN", kKilonewton},
        {"ksf", kKsf},
        {"psi", kPsi},
        {"kPa", kKilopascal},
    };
    const auto found = kUnits.find(text);
    if (found == kUnits.end()) {
        return std::nullopt;
    }
    return found->second;
}

// A unit text: a known unit, or force/length^n ("kips/ft^2", "lbs/in^2", "kN/m^2").
std::optional<TUnit> ParseUnit(const std::string& text)
{
    if (auto unit = SimpleUnit(text)) {
        return unit;
    }
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return std::nullopt;
    }
    const auto numerator = SimpleUnit(text.substr(0, slash));
    std::string denominator = text.substr(slash + 1);
    int power = 1;
    const std::size_t caret = denominator.find('^');
    if (caret != std::string::npos) {
        if (caret + 2 != denominator.size() || denominator[caret + 1] < '1'
            || denominator[caret + 1] > '9') {
            return std::nullopt;
        }
        power = denominator[caret + 1] - '0';
        denominator.resize(caret);
    }
    const auto lengthUnit = SimpleUnit(denominator);
    if (!numerator || !lengthUnit || lengthUnit->Force != 0 || lengthUnit->Length != 1) {
        return std::nullopt;
    }
    return TUnit{numerator->Force,
                 numerator->Length - power,
                 numerator->Size / std::pow(lengthUnit->Size, power)};
}

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Every unit a title names: the text in brackets at its end, and the last comma-separated
// part of what stands before when that part is a unit ("Settlement, in.").
std::vector<TUnit> UnitsNamed(const std::string& title)
{
    std::vector<TUnit> units;
    std::string rest = title;
    const std::size_t open = rest.rfind('(');
    if (open != std::string::npos && !rest.empty() && Trim(rest).back() == ')') {
        const std::string inside = Trim(rest.substr(open + 1, Trim(rest).size() - open - 2));
        if (auto unit = ParseUnit(inside)) {
            units.push_back(*unit);
        } else {
            units.push_back(TUnit{99, 99, 0.0}); // named, but no unit of this test's table
        }
        rest = rest.substr(0, open);
    }
    const std::size_t comma = rest.rfind(',');
    if (comma != std::string::npos) {
        if (auto unit = ParseUnit(Trim(rest.substr(comma + 1)))) {
            units.push_back(*unit);
        }
    }
    return units;
}

// The axis titles as the chart draws them: its bold texts, horizontal the X caption,
// upward the Y caption.
struct TDrawnTitles
{
    std::string X;
    std::string Y;
};

TDrawnTitles DrawnTitles(const TGraphPlot& plot)
{
    TPlotRecordingCanvas canvas;
    TPlotView view =
        MakePlotView(plot, canvas, TPlotTarget::Window, TPlotRect{0, 0, 1200, 800}, 96, 96);
    DrawPlot(plot, view, canvas);
    TDrawnTitles titles;
    for (const auto& op : canvas.Of(TPlotRecordingCanvas::Kind::Text)) {
        if (op.Font.Weight != kFontWeightBold) {
            continue;
        }
        (op.Font.Angle == kAngleUpward ? titles.Y : titles.X) = op.Text;
    }
    return titles;
}

// Largest size of the X or Y values over every point of every curve.
long double LargestValue(const TGraphPlot& plot, bool x)
{
    long double largest = 0;
    for (int i = 0; i < plot.LineCount(); ++i) {
        for (int j = 0; j < plot.Line(i).PointCount(); ++j) {
            const TFloatPoint& p = plot.Point(i, j);
            largest = std::max(largest, std::fabs(x ? p.X : p.Y));
        }
    }
    return largest;
}

struct TAxisUnits
{
    TUnit English;
    TUnit Si;
};

// One graph: which axis quantity it shows and the unit the plot-data file gives it in.
struct TGraphCase
{
    const char* name;
    TGraphPlot TResultGraphs::*graph;
    TAxisUnits x;
    TAxisUnits y;
    bool inTension; // the graph is offered in a tension run (the Tip and Q-w graphs are not)
};

const TAxisUnits kDepth{kFoot, kMetre};
const TAxisUnits kForce{kKip, kKilonewton};
const TAxisUnits kMovement{kInch, kMetre};

const TGraphCase kGraphs[] = {
    {"pltUSkin", &TResultGraphs::pltUSkin, {kKsf, kKilopascal}, kDepth, true},
    {"pltSkin", &TResultGraphs::pltSkin, kForce, kDepth, true},
    {"pltTip", &TResultGraphs::pltTip, kForce, kDepth, false},
    {"pltTotal", &TResultGraphs::pltTotal, kForce, kDepth, true},
    {"pltLoad", &TResultGraphs::pltLoad, kForce, kDepth, true},
    {"pltCombine", &TResultGraphs::pltCombine, kForce, kDepth, true},
    {"pltAxial", &TResultGraphs::pltAxial, kForce, kMovement, true},
    {"pltTZcurves", &TResultGraphs::pltTZcurves, kMovement, {kPsi, kKilopascal}, true},
    {"PltExtraTZ", &TResultGraphs::PltExtraTZ, kMovement, {kPsi, kKilopascal}, true},
    {"PltQw", &TResultGraphs::PltQw, kForce, kMovement, false},
};

// The SI example is the English one converted; the engine's constants differ a little
// between the systems, so the same quantity agrees to within a few per cent, far closer than
// any two units of one dimension here (2.5 and more apart).
constexpr double kSameQuantityTolerance = 0.03;
// The plot-data file writes movements with four significant digits.
constexpr double kFileDigitsTolerance = 5e-4;
// The solver's last assumed tip movement (and the largest), in metres: 2 inches.
constexpr double kLastTipMovement = 2.0 * kMetresPerInch;

class ResultGraphAxisUnitsTest : public ::testing::Test
{
protected:
    // Runs an example through the real engine as the program does and reads its plot data.
    void RunExample(const char* units, int loadDirection, TResultGraphs& graphs)
    {
        const fs::path folder =
            m_folder.Path() / (std::string(units) + std::to_string(loadDirection));
        const fs::path engine = m_folder.Path() / "engine";
        fs::create_directories(folder);
        fs::create_directories(engine);
        CopyExampleAndEngine(units, folder, engine);
        TProgramData data;
        TProjectTables tables;
        TGraphPlot cptProfile;
        OpenProjectFile((folder / "PipeSandClay.qr7d").string(), data, tables, &cptProfile);
        data.LoadDirection = loadDirection;
        // Extra t-z curves at two depths inside the soil (10 ft and 60 ft, or 3 m and 18 m).
        data.PrintExtraTz = 1;
        tables.TblTZDepth().SetRowCount(2);
        const bool english = data.UnitSystem == 1;
        tables.TblTZDepth().Columns(TzDepthColumn::kDepth).SetFloat(0, english ? 10.0L : 3.0L);
        tables.TblTZDepth().Columns(TzDepthColumn::kDepth).SetFloat(1, english ? 60.0L : 18.0L);
        TRecorder rec;
        const TRunOutcome outcome =
            RunSavingTheProject(data, tables, cptProfile, graphs, engine, rec);
        ASSERT_EQ(outcome.Status, 0);
        ASSERT_TRUE(outcome.PlotsLoaded) << ::testing::PrintToString(rec.Messages);
    }

    struct TRecorder : TRunReporter
    {
        std::vector<std::string> Messages;
        void Information(const std::string& text) override { Messages.push_back(text); }
        void Warning(const std::string& text) override { Messages.push_back(text); }
    };

    TTestFolder m_folder{"axis-units"};
};

// The unit one title names, checked against the expected one.
void ExpectNames(const std::string& title, const TUnit& expected, const std::string& where)
{
    const std::vector<TUnit> named = UnitsNamed(title);
    ASSERT_EQ(named.size(), 1U) << where << ": \"" << title << "\" names " << named.size()
                                << " units";
    EXPECT_EQ(named[0].Force, expected.Force) << where << ": \"" << title << "\"";
    EXPECT_EQ(named[0].Length, expected.Length) << where << ": \"" << title << "\"";
    EXPECT_NEAR(named[0].Size / expected.Size, 1.0, 1e-9) << where << ": \"" << title << "\"";
}

TEST_F(ResultGraphAxisUnitsTest, EveryAxisTitleNamesTheUnitOfItsValues)
{
    for (const int loadDirection : {0, 1}) {
        SCOPED_TRACE(loadDirection == 0 ? "compression" : "tension");
        TResultGraphs english;
        TResultGraphs si;
        RunExample("english", loadDirection, english);
        RunExample("si", loadDirection, si);
        if (HasFatalFailure()) {
            return;
        }
        for (const TGraphCase& c : kGraphs) {
            if (loadDirection == 1 && !c.inTension) {
                continue;
            }
            SCOPED_TRACE(c.name);
            const TGraphPlot& en = english.*c.graph;
            const TGraphPlot& s = si.*c.graph;
            ASSERT_GT(en.LineCount(), 0);
            ASSERT_GT(s.LineCount(), 0);
            const TDrawnTitles enTitles = DrawnTitles(en);
            const TDrawnTitles siTitles = DrawnTitles(s);
            const struct
            {
                const char* axis;
                bool x;
                const TAxisUnits& units;
                std::string enDrawn, siDrawn, enExported, siExported;
            } axes[] = {
                {"x",
                 true,
                 c.x,
                 enTitles.X,
                 siTitles.X,
                 ExportAxisTitle(en.XCaption(), en.XUnits(), en.Units()),
                 ExportAxisTitle(s.XCaption(), s.XUnits(), s.Units())},
                {"y",
                 false,
                 c.y,
                 enTitles.Y,
                 siTitles.Y,
                 ExportAxisTitle(en.YCaption(), en.YUnits(), en.Units()),
                 ExportAxisTitle(s.YCaption(), s.YUnits(), s.Units())},
            };
            for (const auto& a : axes) {
                SCOPED_TRACE(a.axis);
                ExpectNames(a.enDrawn, a.units.English, "English, drawn");
                ExpectNames(a.siDrawn, a.units.Si, "SI, drawn");
                ExpectNames(a.enExported, a.units.English, "English, exported");
                ExpectNames(a.siExported, a.units.Si, "SI, exported");

                // The same quantity of the same pile, in the units the two titles name.
                const std::vector<TUnit> enNamed = UnitsNamed(a.enDrawn);
                const std::vector<TUnit> siNamed = UnitsNamed(a.siDrawn);
                if (enNamed.size() != 1 || siNamed.size() != 1) {
                    continue;
                }
                const double enAmount =
                    static_cast<double>(LargestValue(en, a.x)) * enNamed[0].Size;
                const double siAmount = static_cast<double>(LargestValue(s, a.x)) * siNamed[0].Size;
                ASSERT_GT(enAmount, 0.0);
                EXPECT_NEAR(siAmount / enAmount, 1.0, kSameQuantityTolerance)
                    << "\"" << a.enDrawn << "\" up to " << LargestValue(en, a.x) << ", \""
                    << a.siDrawn << "\" up to " << LargestValue(s, a.x);
            }
        }

        // The tip movements are the solver's own; the last is 2 inches, in whichever unit the
        // title names.
        if (loadDirection == 0) {
            for (const TResultGraphs* graphs : {&english, &si}) {
                const TGraphPlot& qw = graphs->PltQw;
                const std::vector<TUnit> named = UnitsNamed(DrawnTitles(qw).Y);
                ASSERT_EQ(named.size(), 1U) << DrawnTitles(qw).Y;
                EXPECT_NEAR(static_cast<double>(LargestValue(qw, false)) * named[0].Size
                                / kLastTipMovement,
                            1.0,
                            kFileDigitsTolerance)
                    << DrawnTitles(qw).Y;
            }
        }
    }
}

// The title reader of this test reads what it should.
TEST(ResultGraphAxisUnitsReader, ReadsTheUnitsATitleNames)
{
    EXPECT_EQ(UnitsNamed("Settlement, in.").size(), 1U);
    EXPECT_EQ(UnitsNamed("Settlement, m (mm)").size(), 2U);
    EXPECT_EQ(UnitsNamed("Tip Resistance, Q (kips)").size(), 1U);
    EXPECT_EQ(UnitsNamed("Depth").size(), 0U);
    ASSERT_EQ(UnitsNamed("Unit Load Transfer, t (lbs/in^2)").size(), 1U);
    EXPECT_NEAR(UnitsNamed("Unit Load Transfer, t (lbs/in^2)")[0].Size, 6.894757, 1e-6);
    ASSERT_EQ(UnitsNamed("Unit Skin Friction (kips/ft^2)").size(), 1U);
    EXPECT_NEAR(UnitsNamed("Unit Skin Friction (kips/ft^2)")[0].Size, 47.880259, 1e-6);
    EXPECT_EQ(UnitsNamed("Unit Skin Friction (kips/ft^2)")[0].Length, -2);
}

} // namespace

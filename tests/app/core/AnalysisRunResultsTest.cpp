// The run with its result steps over the result graphs: the real engine on the English
// example fills the graphs and writes the GRLWEAP file; with every method selected the report,
// the plot data and the graphs follow the method table; plot data that cannot be read leave
// the graphs empty and write none.
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalysisRun.h"
#include "ExampleRun.h"
#include "ProjectFile.h"
#include "ProjectTables.h"
#include "ResultGraphs.h"
#include "RunResultSteps.h"
#include "TProgramData.h"
#include "TestFolder.h"
#include "TextLines.h"
#include "grid/TColumn.h"
#include "grid/TData.h"
#include "grid/TGridTable.h"
#include "methodtable/CapacityMethods.h"

namespace {

namespace fs = std::filesystem;

struct TRecorder : TRunReporter
{
    std::vector<std::string> Messages;
    void Information(const std::string& text) override { Messages.push_back(text); }
    void Warning(const std::string& text) override { Messages.push_back("warning: " + text); }
};

std::vector<std::string> Words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    std::string word;
    while (in >> word) {
        words.push_back(word);
    }
    return words;
}

// A capacity row of the report or the plot data: penetration, skin friction, end bearing and
// capacity as written (the report marks an unplugged tip with "*").
using TRow = std::vector<std::string>;

TRow CapacityRow(const std::string& line)
{
    std::string plain = line;
    for (char& c : plain) {
        c = c == '*' ? ' ' : c;
    }
    TRow row = Words(plain);
    row.resize(4);
    return row;
}

bool IsNumberRow(const std::string& line)
{
    const std::vector<std::string> words = Words(line);
    return words.size() >= 4 && line.find_first_not_of(" 0123456789.-*") == std::string::npos;
}

// The report's capacity tables, each under the row of the method whose box heads it.
struct TReportTable
{
    const TMethodRow* method = nullptr;
    std::vector<TRow> rows;
};

std::vector<TReportTable> ReportTables(const std::vector<std::string>& report)
{
    std::vector<TReportTable> tables;
    for (std::size_t i = 0; i < report.size(); ++i) {
        for (const TMethodRow& row : kMethodRows) {
            if (report[i]
                == std::string(static_cast<std::size_t>(row.titleBox.indent), ' ')
                       + row.titleBox.title) {
                tables.push_back({&row, {}});
            }
        }
        if (!tables.empty() && IsNumberRow(report[i])) {
            tables.back().rows.push_back(CapacityRow(report[i]));
        }
    }
    return tables;
}

class AnalysisRunResultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = m_folder.Path();
        fs::create_directories(m_root / "engine");
    }

    // The English example as its file says: steel pipe, OD 24 in, ID 22.5 in, E 29000000
    // psi, 80 ft long; every method but the user-specified one selected.
    void UseEnglishExample(const char* engineModule)
    {
        const fs::path example = fs::path(QUARN_SOURCE_DIR) / "examples" / "english";
        fs::copy_file(example / "PipeSandClay.qr7d", m_root / "PipeSandClay.qr7d");
        fs::copy_file(example / "PipeSandClay.cpt", m_root / "PipeSandClay.cpt");
        fs::copy_file(engineModule, m_root / "engine" / kEngineModuleName);
        m_data.FileName = (m_root / "PipeSandClay.qr7d").string();
        m_data.OD = 24.0L;
        m_data.ID = 22.5L;
        m_data.E = 29.0e6L;
        m_data.TL = 80.0L;
        m_data.MethodFlags = {0, 1, 1, 1, 1, 0, 1, 1, 1, 1};
    }

    TRunOutcome Run()
    {
        TRunSteps steps = RunResultSteps(m_data, m_tables, m_graphs, m_rec);
        steps.SaveProject = [] {
            return true;
        };
        TAnalysisRun run;
        return run.Run(m_data, m_tables, m_root / "engine", steps, m_rec);
    }

    TTestFolder m_folder{"apprun-results"};
    fs::path m_root;
    TProgramData m_data;
    TProjectTables m_tables;
    TResultGraphs m_graphs;
    TRecorder m_rec;
};

TEST_F(AnalysisRunResultsTest, RealEngineFillsTheGraphsAndWritesTheGrlweapFile)
{
    if (!fs::exists(fs::path(QUARN_SOURCE_DIR) / "examples" / "english" / "PipeSandClay.qr7d")) {
        GTEST_SKIP() << "no example project";
    }
    UseEnglishExample(QUARN_ENGINE_MODULE);
    const TRunOutcome outcome = Run();
    EXPECT_TRUE(outcome.EngineCalled);
    EXPECT_EQ(outcome.Status, 0);
    ASSERT_TRUE(outcome.PlotsLoaded) << ::testing::PrintToString(m_rec.Messages);
    EXPECT_EQ(m_rec.Messages, std::vector<std::string>{kCompletedText});
    // The example's plot data hold 16 rows per method (80 ft in steps of 5 ft, plus the head).
    EXPECT_EQ(m_data.PlotRowCount, 16);
    EXPECT_GE(m_graphs.pltTotal.LineCount(), 4);
    const fs::path gwi = m_root / "PipeSandClay.gwi";
    EXPECT_TRUE(fs::exists(gwi));
    EXPECT_GT(fs::file_size(gwi), 0u);
    EXPECT_EQ(m_data.GrlweapFileName, gwi.string());
    // A circular pile keeps the perimeter the GRLWEAP file used: 24 x 3.1416.
    EXPECT_NEAR(static_cast<double>(m_data.Perimeter), 75.3984, 1e-9);
}

TEST_F(AnalysisRunResultsTest, RealEngineExtraTzDepthsReadBackInFull)
{
    // Both examples, three depths each, the second below the soil (100 ft / 30.48 m): two
    // extra curves come back, and the solver's twelve curves in the soil.
    struct TCase
    {
        const char* units;
        long double depths[3];
    };
    const TCase cases[] = {{"english", {10.0L, 150.0L, 60.0L}}, {"si", {3.0L, 45.0L, 18.0L}}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.units);
        const fs::path folder = m_root / c.units;
        fs::create_directories(folder);
        CopyExampleAndEngine(c.units, folder, m_root / "engine");
        TProgramData data;
        TProjectTables tables;
        TResultGraphs graphs;
        TGraphPlot cptProfile;
        OpenProjectFile((folder / "PipeSandClay.qr7d").string(), data, tables, &cptProfile);
        data.PrintExtraTz = 1;
        tables.TblTZDepth().SetRowCount(3);
        for (int row = 0; row < 3; ++row) {
            tables.TblTZDepth().Columns(TzDepthColumn::kDepth).SetFloat(row, c.depths[row]);
        }
        TRecorder rec;
        const TRunOutcome outcome =
            RunSavingTheProject(data, tables, cptProfile, graphs, m_root / "engine", rec);
        EXPECT_EQ(outcome.Status, 0);
        ASSERT_TRUE(outcome.PlotsLoaded) << ::testing::PrintToString(rec.Messages);
        EXPECT_EQ(graphs.PltExtraTZ.LineCount(), 2);
        EXPECT_EQ(graphs.pltTZcurves.LineCount(), 12);
    }
}

TEST_F(AnalysisRunResultsTest, UnreadablePlotDataLeavesNoGraphsAndNoGrlweapFile)
{
    if (!fs::exists(fs::path(QUARN_SOURCE_DIR) / "examples" / "english" / "PipeSandClay.qr7d")) {
        GTEST_SKIP() << "no example project";
    }
    UseEnglishExample(FAKE_ENGINE_OK); // writes a plot-data file that is no plot data
    const TRunOutcome outcome = Run();
    EXPECT_TRUE(outcome.EngineCalled);
    EXPECT_FALSE(outcome.PlotsLoaded);
    ASSERT_EQ(m_rec.Messages.size(), 2u);
    EXPECT_EQ(m_rec.Messages[0], kCompletedText);
    EXPECT_EQ(m_rec.Messages[1].rfind(kPlotReadFailedText, 0), 0u) << m_rec.Messages[1];
    EXPECT_EQ(m_graphs.pltTotal.LineCount(), 0);
    EXPECT_FALSE(fs::exists(m_root / "PipeSandClay.gwi"));
    EXPECT_EQ(m_data.PlotRowCount, 0);
}

TEST_F(AnalysisRunResultsTest, EveryMethodFollowsTheMethodTable)
{
    // The English example with every method selected, and user unit values on its first layer
    // (sand: 0.5 ksf side, 20 ksf end bearing) so the user-specified method is computed too.
    UseEnglishExample(QUARN_ENGINE_MODULE);
    TGraphPlot cpt;
    OpenProjectFile((m_root / "PipeSandClay.qr7d").string(), m_data, m_tables, &cpt);
    for (const TMethodRow& row : kMethodRows) {
        m_data.MethodFlags[static_cast<std::size_t>(row.code)] = 1;
    }
    TGridTable* layer = m_tables.D().Cells(SoilColumn::kLayerData, 0).GetTable();
    ASSERT_NE(layer, nullptr);
    for (int r = 0; r < 2; ++r) {
        layer->Cells(SandColumn::kUserSkinFriction, r).SetFloat(0.5L);
        layer->Cells(SandColumn::kUserEndBearing, r).SetFloat(20.0L);
    }
    SaveProjectFile(m_data, m_tables, &cpt);
    const TRunOutcome outcome = Run();
    ASSERT_EQ(outcome.Status, 0) << ::testing::PrintToString(m_rec.Messages);
    ASSERT_TRUE(outcome.PlotsLoaded) << ::testing::PrintToString(m_rec.Messages);
    const std::vector<std::string> report = FileLines(m_root / "PipeSandClay.qr7o");
    const std::vector<std::string> plot = FileLines(m_root / "PipeSandClay.qr7p");
    // The input echo: every method's line, in code order.
    std::vector<std::string> echoed;
    bool inList = false;
    for (const std::string& line : report) {
        if (line.find("COMPUTATION METHOD(S) FOR PILE CAPACITY") != std::string::npos) {
            inList = true;
        } else if (inList && line.rfind(std::string(10, ' ') + "- ", 0) == 0) {
            echoed.push_back(line.substr(10));
        } else if (inList && line.find("TYPE OF LOADING") != std::string::npos) {
            break;
        }
    }
    std::vector<std::string> byCode;
    for (int code = 1; code <= kMethodCount; ++code) {
        byCode.emplace_back(MethodRowOfCode(code)->echoLine);
    }
    EXPECT_EQ(echoed, byCode);

    // The capacity tables: one per method, under the boxes, in the table's order.
    const std::vector<TReportTable> tables = ReportTables(report);
    ASSERT_EQ(tables.size(), kMethodRows.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables[i].method, &kMethodRows[i]) << "table " << i;
    }

    // The plot data: its header counts the nine, and each block holds the rows of the report's
    // table of the same place; no two blocks alike, so the order shows.
    ASSERT_FALSE(plot.empty());
    const std::vector<std::string> header = Words(plot[0]);
    ASSERT_EQ(header.size(), 4u);
    EXPECT_EQ(header[0], std::to_string(kMethodCount));
    const auto rows = static_cast<std::size_t>(std::stoi(header[1]));
    EXPECT_EQ(rows, 16u); // 75 ft embedded, every 5 ft from the surface
    ASSERT_GE(plot.size(), 1 + kMethodRows.size() * rows);
    std::vector<std::vector<TRow>> blocks(kMethodRows.size());
    for (std::size_t i = 0; i < kMethodRows.size(); ++i) {
        for (std::size_t j = 0; j < rows; ++j) {
            blocks[i].push_back(CapacityRow(plot[1 + i * rows + j]));
        }
        EXPECT_EQ(blocks[i], tables[i].rows) << kMethodRows[i].name;
        for (std::size_t k = 0; k < i; ++k) {
            EXPECT_NE(blocks[i], blocks[k]) << kMethodRows[i].name << " " << kMethodRows[k].name;
        }
    }

    // The program's graphs: curve i named after row i and holding block i's numbers.
    ASSERT_EQ(m_graphs.pltSkin.LineCount(), kMethodCount);
    for (int i = 0; i < kMethodCount; ++i) {
        const TMethodRow& row = kMethodRows[static_cast<std::size_t>(i)];
        for (TGraphPlot* graph :
             {&m_graphs.pltSkin, &m_graphs.pltTip, &m_graphs.pltTotal, &m_graphs.pltUSkin}) {
            EXPECT_EQ(graph->Line(i).Name, row.curveName) << graph->Caption();
        }
        const std::size_t last = rows - 1;
        EXPECT_NEAR(static_cast<double>(m_graphs.pltSkin.Point(i, static_cast<int>(last)).X),
                    std::stod(blocks[static_cast<std::size_t>(i)][last][1]),
                    1e-9)
            << row.name;
    }
    EXPECT_EQ(m_graphs.pltAxial.Line(0).Name,
              MethodRowOfCode(m_data.LoadSettlementMethod)->curveName);
}

} // namespace

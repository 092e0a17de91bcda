// The capacity methods as one table: a project with every method selected (and user values,
// so the user-specified method is computed too) runs through the real engine; the report's
// input echo lists the methods' lines in code order, its capacity tables stand under the
// methods' boxes in the table's order, the plot data carry the same tables' numbers in that
// order, and the program names each capacity curve after the table's row.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalysisRun.h"
#include "ProjectFile.h"
#include "ProjectTables.h"
#include "ResultGraphs.h"
#include "RunResultSteps.h"
#include "TProgramData.h"
#include "TestFolder.h"
#include "grid/TColumn.h"
#include "grid/TData.h"
#include "grid/TGridTable.h"
#include "methodtable/CapacityMethods.h"
#include "plot/TGraphPlot.h"

namespace {

namespace fs = std::filesystem;

struct TRecorder : TRunReporter
{
    std::vector<std::string> Messages;
    void Information(const std::string& text) override { Messages.push_back(text); }
    void Warning(const std::string& text) override { Messages.push_back("warning: " + text); }
};

std::vector<std::string> Lines(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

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

class MethodTableRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = m_folder.Path();
        fs::create_directories(m_root / "engine");
        const fs::path example = fs::path(QUARN_SOURCE_DIR) / "examples" / "english";
        fs::copy_file(example / "PipeSandClay.qr7d", m_root / "PipeSandClay.qr7d");
        fs::copy_file(example / "PipeSandClay.cpt", m_root / "PipeSandClay.cpt");
        fs::copy_file(QUARN_ENGINE_MODULE, m_root / "engine" / kEngineModuleName);
        OpenProjectFile((m_root / "PipeSandClay.qr7d").string(), m_data, m_tables, &m_cpt);
        for (const TMethodRow& row : kMethodRows) {
            m_data.MethodFlags[static_cast<std::size_t>(row.code)] = 1;
        }
        // User unit values on the first layer (sand): 0.5 ksf side, 20 ksf end bearing.
        TGridTable* layer = m_tables.D().Cells(SoilColumn::kLayerData, 0).GetTable();
        ASSERT_NE(layer, nullptr);
        for (int r = 0; r < 2; ++r) {
            layer->Cells(SandColumn::kUserSkinFriction, r).SetFloat(0.5L);
            layer->Cells(SandColumn::kUserEndBearing, r).SetFloat(20.0L);
        }
    }

    TRunOutcome Run()
    {
        TRunSteps steps = RunResultSteps(m_data, m_tables, m_graphs, m_rec);
        steps.SaveProject = [this] {
            SaveProjectFile(m_data, m_tables, &m_cpt);
            return true;
        };
        TAnalysisRun run;
        return run.Run(m_data, m_tables, m_root / "engine", steps, m_rec);
    }

    TTestFolder m_folder{"method-table-run"};
    fs::path m_root;
    TProgramData m_data;
    TProjectTables m_tables;
    TGraphPlot m_cpt;
    TResultGraphs m_graphs;
    TRecorder m_rec;
};

TEST_F(MethodTableRunTest, ReportPlotDataAndGraphsFollowTheTable)
{
    const TRunOutcome outcome = Run();
    ASSERT_EQ(outcome.Status, 0) << ::testing::PrintToString(m_rec.Messages);
    ASSERT_TRUE(outcome.PlotsLoaded) << ::testing::PrintToString(m_rec.Messages);
    const std::vector<std::string> report = Lines(m_root / "PipeSandClay.qr7o");
    const std::vector<std::string> plot = Lines(m_root / "PipeSandClay.qr7p");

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

/*
 * Tests reading and writing of project files: opening, saving, the older layouts, the notes an
 * open returns, the errors damaged input raises, and the CPT side file. A fixture holds one
 * project as program data, grid tables and a CPT plot, reset in SetUp. FillProject moves every
 * field away from its default, so a save, a reset and an open show which values come back. Tests
 * check the held values after OpenProjectFile, the bytes SaveProjectFile writes, the returned
 * notes and the EInOutError message. Many also check that a refused open leaves the project that
 * was open before as it was. Files go into the fixture's own test folder, and the example projects
 * are read from the source tree.
 */
#include "ProjectFile.h"

#include <algorithm>
#include <array>
#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CodeCases.h"
#include "CptSideFile.h"
#include "FifoAtPath.h"
#include "FileSizeLimit.h"
#include "OlderLayoutProjects.h"
#include "ProjectTables.h"
#include "TProgramData.h"
#include "TestFolder.h"
#include "grid/TColumn.h"
#include "grid/TData.h"
#include "grid/TGridTable.h"
#include "plot/TGraphPlot.h"
#include "plot/TLine.h"
#include "support/TWordReader.h"

namespace fs = std::filesystem;

namespace {

// Tolerance for values expected back unchanged after a trip through decimal text. It is small
// enough that a lost or altered digit fails.
constexpr long double kExact = 1e-12L;

// Reads the file as raw bytes with no newline translation, so CR LF endings and embedded NULs are
// compared exactly as they were written.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Writes raw bytes and replaces any file already there, so a test input keeps its exact CR LF, NUL
// and whitespace bytes.
void WriteAll(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class ProjectFileTest : public ::testing::Test
{
protected:
    // Each test starts from a reset project. m_dir is the test folder, where FillProject puts the
    // project file and therefore every save.
    void SetUp() override
    {
        m_dir = m_folder.Path();
        ResetProject(m_data, &m_tables, &m_cpt);
    }

    // Each soil row's layer-data cell holds a table of its own, with rows of properties down the
    // layer. This returns the table of soil row `row`.
    TGridTable& Layer(int row)
    {
        return *m_tables.D().Cells(SoilColumn::kLayerData, row).GetTable();
    }
    // One float of layer `layer`'s own table, at column `col` and row `row`.
    long double Sub(int layer, int col, int row) { return Layer(layer).Cells(col, row).GetFloat(); }

    // A project of three layers (sand, clay, silt) with every field away from its default.
    void FillProject(int units)
    {
        // The unit system is set first, so the values below are held as given in that system
        // whatever units the reset project had.
        m_data.SetUnits(units, &m_tables, &m_cpt);
        m_data.Title = "Title with blanks";
        m_data.Designer = "Designer";
        m_data.JobNumber = "J-1";
        m_data.PrintInterval = 3;
        // With Circular 0 the save keeps Perimeter and TipArea as held. For a circular pile the
        // save clears TipArea; see TheSaveBringsTheHeldValuesInLineBeforeItWrites.
        m_data.Circular = 0;
        m_data.Perimeter = 70.5L;
        m_data.TipArea = 12.25L;
        m_data.OD = 24;
        m_data.ID = 22.5L;
        m_data.E = 29000000;
        m_data.TL = 80;
        m_data.PSL = 5;
        m_data.ESL = 2;
        m_data.EID = 21;
        m_data.ZFL = 1.5L;
        m_data.Increment = 0.5L;
        m_data.PileType = PileTypeCode::kTaperedMonotube;
        m_data.TaperAngle = 0.716L;
        m_data.LoadSettlementMethod = MethodCode::kUserSpecified;
        m_data.TzFactorOption = 1;
        // Ten flags, mixed, so a shifted or swapped flag fails the whole-array compare after the
        // open.
        m_data.MethodFlags = {0, 1, 0, 1, 1, 1, 0, 1, 0, 1};
        m_data.ConstantArea = 3.5L;
        m_data.ClosedEnd = 1;
        m_data.PrintExtraTz = 1;
        m_data.LoadDirection = 1;
        m_data.TensionFactor = 0.8L;
        m_data.ClayCondition = 1;
        m_data.PlugCondition = 2;
        m_data.AreaMode = 2;
        m_data.CriticalDepthOption = 2;
        m_data.CriticalDepth = 33.5L;
        TGridTable& soil = m_tables.D();
        // Three soil rows with types 1, 2 and 3. Their bottom depths are 10, 20 and 30, so the
        // open must derive BottomOfLastLayer as 30.
        soil.SetRowCount(3);
        const int types[] = {1, 2, 3};
        for (int k = 0; k < 3; ++k) {
            soil.Columns(SoilColumn::kSoilType).SetInteger(k, types[k]);
            soil.Columns(SoilColumn::kBottomDepth).SetFloat(k, 10.0L * (k + 1));
            // The values are offset by k, for example 1700, 1701 and 1702, so a row read into the
            // wrong place shows.
            soil.Columns(SoilColumn::kMaxSideFriction).SetFloat(k, 1700 + k);
            soil.Columns(SoilColumn::kMaxEndBearing).SetFloat(k, 90000 + k);
            soil.Columns(SoilColumn::kSideFactor).SetFloat(k, 0.9L);
            soil.Columns(SoilColumn::kEndFactor).SetFloat(k, 0.8L);
            TGridTable& layer = Layer(k);
            // Two rows per layer, with column 0 set to 60 and 61. The round trip checks the 61 of
            // the second row in every layer.
            for (int r = 0; r < 2; ++r) {
                layer.Columns(0).SetFloat(r, 60 + r);
                // Clay (k == 1) fills its own columns. Sand and silt both take friction angle,
                // blow count and Ko through SandColumn. The round trip reads silt's Ko back
                // through SiltColumn::kKo, so both names must index the same column.
                if (k == 1) {
                    layer.Columns(ClayColumn::kUndrainedStrength).SetFloat(r, 800 + r);
                    layer.Columns(ClayColumn::kRemoldedStrength).SetFloat(r, 400 + r);
                    layer.Columns(ClayColumn::kPlasticIndex).SetFloat(r, 25);
                    layer.Columns(ClayColumn::kYieldStressRatio).SetFloat(r, 1.5L);
                    layer.Columns(ClayColumn::kQc).SetFloat(r, 30);
                    layer.Columns(ClayColumn::kUserSkinFriction).SetFloat(r, 500);
                    layer.Columns(ClayColumn::kUserEndBearing).SetFloat(r, 600);
                    layer.Columns(ClayColumn::kAdhesionMethod).SetInteger(r, 2);
                } else {
                    layer.Columns(SandColumn::kFrictionAngle).SetFloat(r, 30 + r);
                    layer.Columns(SandColumn::kBlowCount).SetInteger(r, 15 + r);
                    layer.Columns(SandColumn::kKo).SetFloat(r, 0.8L);
                    // Only the sand layer gets Nq, qc and user skin friction and end bearing. Silt
                    // instead gets an undrained strength.
                    if (k == 0) {
                        layer.Columns(SandColumn::kNq).SetFloat(r, 20);
                        layer.Columns(SandColumn::kQc).SetFloat(r, 40);
                        layer.Columns(SandColumn::kUserSkinFriction).SetFloat(r, 700);
                        layer.Columns(SandColumn::kUserEndBearing).SetFloat(r, 800);
                    } else {
                        layer.Columns(SiltColumn::kUndrainedStrength).SetFloat(r, 300);
                    }
                }
            }
        }
        // Two t-z depths, 12.5 and 25. The round trip checks the first.
        m_tables.TblTZDepth().SetRowCount(2);
        m_tables.TblTZDepth().Columns(0).SetFloat(0, 12.5L);
        m_tables.TblTZDepth().Columns(0).SetFloat(1, 25);
        // Three sectional rows: column 0 holds 0, 10 and 20, and column 1 holds 5, 6 and 7. Cell
        // (1, 2) must come back as 7.
        m_tables.Sectionaldata().SetRowCount(3);
        for (int r = 0; r < 3; ++r) {
            m_tables.Sectionaldata().Columns(0).SetFloat(r, 10.0L * r);
            m_tables.Sectionaldata().Columns(1).SetFloat(r, 5.0L + r);
        }
        // One CPT line of two points. The save writes it to the side file p.cpt beside the
        // project, and the open reads it back from there.
        m_cpt.SetLineCount(1);
        m_cpt.Line(0).SetPointCount(2);
        m_cpt.Line(0).Points(0) = {12.5L, 1};
        m_cpt.Line(0).Points(1) = {150, 2};
        // The project file lives in the test folder. CptSideFileName derives the side file from it
        // by swapping the extension for .cpt.
        m_data.FileName = (m_dir / "p.qr7d").string();
    }

    // Created per fixture, so the files of one test never reach another.
    TTestFolder m_folder{"projfile"};
    fs::path m_dir;
    TProgramData m_data;
    TProjectTables m_tables;
    TGraphPlot m_cpt;
};

TEST_F(ProjectFileTest, RoundTripKeepsEveryFieldInBothSystemsAndUnderCommaLocale)
{
    // Queries the locale without changing it. The result is copied into a string because a later
    // setlocale call may overwrite the returned text.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous != nullptr ? previous : "C";
    // The German locale uses a comma as its decimal separator, so a reader or writer that follows
    // the C locale's number format would fail here. If that locale is not installed, setlocale
    // returns null and the pass runs under the locale already set.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        for (int units : {1, 2}) {
            SCOPED_TRACE(std::string(locale) + " units " + std::to_string(units));
            // Reset before the locale and the fill, so every pass starts from defaults and not
            // from the previous pass's values.
            ResetProject(m_data, &m_tables, &m_cpt);
            std::setlocale(LC_ALL, locale);
            FillProject(units);
            SaveProjectFile(m_data, m_tables, &m_cpt);
            // A copy of the data as saved, taken before the reset wipes m_data. Its FileName is
            // the file the open reads back.
            const TProgramData written = m_data;
            ResetProject(m_data, &m_tables, &m_cpt);
            OpenProjectFile(written.FileName, m_data, m_tables, &m_cpt);
            // The locale is restored before any assertion, so an ASSERT that returns early cannot
            // leave the comma locale set for later tests.
            std::setlocale(LC_ALL, saved.c_str());
            EXPECT_EQ(m_data.UnitSystem, units);
            EXPECT_EQ(m_data.Title, written.Title);
            EXPECT_EQ(m_data.Designer, written.Designer);
            EXPECT_EQ(m_data.JobNumber, written.JobNumber);
            EXPECT_EQ(m_data.PrintInterval, 3);
            EXPECT_EQ(m_data.Circular, 0);
            EXPECT_EQ(m_data.ClosedEnd, 1);
            EXPECT_NEAR(m_data.Perimeter, 70.5L, kExact);
            EXPECT_NEAR(m_data.TipArea, 12.25L, kExact);
            EXPECT_NEAR(m_data.ID, 22.5L, kExact);
            EXPECT_NEAR(m_data.E, 29000000, kExact);
            EXPECT_NEAR(m_data.PSL, 5, kExact);
            EXPECT_NEAR(m_data.ESL, 2, kExact);
            EXPECT_NEAR(m_data.EID, 21, kExact);
            EXPECT_NEAR(m_data.ZFL, 1.5L, kExact);
            EXPECT_NEAR(m_data.Increment, 0.5L, kExact);
            EXPECT_EQ(m_data.PileType, PileTypeCode::kTaperedMonotube);
            EXPECT_NEAR(m_data.TaperAngle, 0.716L, kExact);
            EXPECT_EQ(m_data.LoadSettlementMethod, MethodCode::kUserSpecified);
            EXPECT_EQ(m_data.TzFactorOption, 1);
            EXPECT_EQ(m_data.MethodFlags, written.MethodFlags);
            // FillProject never sets this field. The open derives it from the last bottom depth,
            // 10 × 3 = 30.
            EXPECT_NEAR(m_data.BottomOfLastLayer, 30, kExact);
            EXPECT_NEAR(m_data.ConstantArea, 3.5L, kExact);
            EXPECT_EQ(m_data.PrintExtraTz, 1);
            EXPECT_EQ(m_data.LoadDirection, 1);
            EXPECT_NEAR(m_data.TensionFactor, 0.8L, kExact);
            EXPECT_EQ(m_data.ClayCondition, 1);
            EXPECT_EQ(m_data.PlugCondition, 2);
            EXPECT_EQ(m_data.AreaMode, 2);
            EXPECT_EQ(m_data.CriticalDepthOption, 2);
            EXPECT_NEAR(m_data.CriticalDepth, 33.5L, kExact);
            ASSERT_EQ(m_tables.D().RowCount(), 3);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(m_tables.D().GetInteger(SoilColumn::kSoilType, k), k + 1);
                EXPECT_NEAR(m_tables.D().Cells(SoilColumn::kBottomDepth, k).GetFloat(),
                            10.0L * (k + 1),
                            kExact);
                EXPECT_NEAR(m_tables.D().Cells(SoilColumn::kMaxEndBearing, k).GetFloat(),
                            90000 + k,
                            kExact);
                EXPECT_NEAR(m_tables.D().Cells(SoilColumn::kSideFactor, k).GetFloat(),
                            0.9L,
                            kExact);
                EXPECT_NEAR(Sub(k, 0, 1), 61, kExact);
                // Each layer table takes its number from its soil row, counted from 1.
                EXPECT_EQ(Layer(k).Number(), k + 1);
            }
            EXPECT_NEAR(Sub(0, SandColumn::kNq, 1), 20, kExact);
            EXPECT_EQ(Layer(0).GetInteger(SandColumn::kBlowCount, 1), 16);
            EXPECT_NEAR(Sub(0, SandColumn::kUserEndBearing, 1), 800, kExact);
            EXPECT_NEAR(Sub(1, ClayColumn::kRemoldedStrength, 1), 401, kExact);
            EXPECT_NEAR(Sub(1, ClayColumn::kYieldStressRatio, 0), 1.5L, kExact);
            EXPECT_NEAR(Sub(1, ClayColumn::kUserSkinFriction, 0), 500, kExact);
            EXPECT_EQ(Layer(1).GetInteger(ClayColumn::kAdhesionMethod, 0), 2);
            EXPECT_NEAR(Sub(2, SiltColumn::kUndrainedStrength, 0), 300, kExact);
            // Set through SandColumn::kKo in FillProject and read back through SiltColumn::kKo.
            EXPECT_NEAR(Sub(2, SiltColumn::kKo, 0), 0.8L, kExact);
            ASSERT_EQ(m_tables.TblTZDepth().RowCount(), 2);
            EXPECT_NEAR(m_tables.TblTZDepth().Cells(0, 0).GetFloat(), 12.5L, kExact);
            ASSERT_EQ(m_tables.Sectionaldata().RowCount(), 3);
            // Row 2 of column 1 holds 5 + 2.
            EXPECT_NEAR(m_tables.Sectionaldata().Cells(1, 2).GetFloat(), 7, kExact);
            ASSERT_EQ(m_cpt.LineCount(), 1);
            ASSERT_EQ(m_cpt.Line(0).PointCount(), 2);
            EXPECT_NEAR(m_cpt.Line(0).Points(1).X, 150, kExact);
            EXPECT_NEAR(m_cpt.Line(0).Points(1).Y, 2, kExact);
            // The open sets the point count from the side file: two points here.
            EXPECT_EQ(m_data.CptPointCount, 2);
        }
    }
}

TEST_F(ProjectFileTest, ExamplesReadToTheirFields)
{
    // QUARN_SOURCE_DIR gives the source tree. The examples are read in place and never written.
    const fs::path examples = fs::path(QUARN_SOURCE_DIR) / "examples";
    OpenProjectFile((examples / "english" / "PipeSandClay.qr7d").string(),
                    m_data,
                    m_tables,
                    &m_cpt);
    EXPECT_EQ(m_data.Title, "Steel pipe pile in layered sand and clay");
    EXPECT_EQ(m_data.UnitSystem, 1);
    EXPECT_EQ(m_data.PrintInterval, 5);
    EXPECT_EQ(m_data.Circular, 1);
    EXPECT_NEAR(m_data.OD, 24, kExact);
    EXPECT_NEAR(m_data.E, 29000000, kExact);
    EXPECT_NEAR(m_data.BottomOfLastLayer, 100, kExact);
    // Four soil rows. Row 1 is clay (type 2) down to 45.
    ASSERT_EQ(m_tables.D().RowCount(), 4);
    EXPECT_EQ(m_tables.D().GetInteger(SoilColumn::kSoilType, 1), 2);
    EXPECT_NEAR(m_tables.D().Cells(SoilColumn::kBottomDepth, 1).GetFloat(), 45, kExact);
    EXPECT_NEAR(Sub(1, ClayColumn::kUndrainedStrength, 1), 1400, kExact);
    EXPECT_NEAR(Sub(1, ClayColumn::kYieldStressRatio, 0), 2, kExact);
    EXPECT_NEAR(Sub(1, ClayColumn::kPlasticIndex, 0), 25, kExact);
    // The sand is given by its friction angle, as the layer window stores it.
    EXPECT_NEAR(Sub(2, SandColumn::kFrictionAngle, 1), 35, kExact);
    EXPECT_EQ(Layer(2).GetInteger(SandColumn::kBlowCount, 1), 0);
    EXPECT_EQ(m_data.MethodFlags[MethodCode::kUserSpecified], 0);
    EXPECT_EQ(m_data.AreaMode, 0);

    // Opened into the same data without a reset, so every value checked below must come from this
    // second file. An OD of 609.6 is 24 × 25.4, the English example's OD of 24 in millimetres.
    OpenProjectFile((examples / "si" / "PipeSandClay.qr7d").string(), m_data, m_tables, &m_cpt);
    EXPECT_EQ(m_data.UnitSystem, 2);
    EXPECT_NEAR(m_data.OD, 609.6L, kExact);
    EXPECT_NEAR(m_data.Increment, 0.3048L, kExact);
    EXPECT_NEAR(Sub(0, SandColumn::kUnitWeight, 0), 9.7394227L, kExact);
    EXPECT_NEAR(m_tables.D().Cells(SoilColumn::kMaxSideFriction, 0).GetFloat(), 81.39644L, kExact);
}

// Two layers (sand then clay, then silt in the oldest layout) written by hand.
TEST_F(ProjectFileTest, OlderLayoutsReadToTheirFields)
{
    // The layout is chosen by the file's extension (see LayoutForFileName), so the text must be
    // written under a .qr6d name.
    const std::string qr6d = kQr6dProject;
    WriteAll(m_dir / "old.qr6d", qr6d);
    OpenProjectFile((m_dir / "old.qr6d").string(), m_data, m_tables, &m_cpt);
    EXPECT_EQ(m_data.ClosedEnd, 0); // three words on line 4
    EXPECT_NEAR(m_data.PSL, 4, kExact);
    EXPECT_EQ(m_data.TzFactorOption, 1);
    EXPECT_EQ(m_data.MethodFlags[1], 1);
    EXPECT_EQ(m_data.MethodFlags[4], 0);
    EXPECT_NEAR(m_tables.D().Cells(SoilColumn::kEndFactor, 0).GetFloat(), 0.7L, kExact);
    EXPECT_EQ(Layer(1).GetInteger(ClayColumn::kAdhesionMethod, 0), 0);
    EXPECT_EQ(m_data.AreaMode, 2); // one word, three area rows
    EXPECT_NEAR(m_tables.Sectionaldata().Cells(1, 2).GetFloat(), 6, kExact);
    EXPECT_EQ(m_data.CriticalDepthOption, 1);
    EXPECT_NEAR(m_data.CriticalDepth, 12, kExact);

    // The .qrd layout holds no method flags, no t-z factor option and no critical depth, so the
    // flags expected below are the ones the reader supplies.
    const std::string qrd = kQrdProject;
    WriteAll(m_dir / "old.qrd", qrd);
    OpenProjectFile((m_dir / "old.qrd").string(), m_data, m_tables, &m_cpt);
    EXPECT_EQ(m_data.UnitSystem, 2);
    EXPECT_EQ(m_data.ClosedEnd, 0);
    EXPECT_EQ(m_data.LoadSettlementMethod, 5);
    EXPECT_EQ(m_data.MethodFlags, (std::array<int, 10>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(m_data.AreaMode, 1); // one row, constant area 7
    EXPECT_EQ(m_tables.D().GetInteger(SoilColumn::kSoilType, 0), 3);
    EXPECT_NEAR(Sub(0, SiltColumn::kUndrainedStrength, 1), 25, kExact);
    EXPECT_EQ(Layer(0).GetInteger(SiltColumn::kBlowCount, 1), 9);
    EXPECT_NEAR(m_tables.D().Cells(SoilColumn::kSideFactor, 0).GetFloat(),
                1,
                kExact); // default kept
}

// A ".qrd" project of the layers given, each as its two soil rows (lines A and B, top then
// bottom), 20 ft apart.
std::string OldestLayoutProject(const std::vector<std::array<std::string, 2>>& layers)
{
    // Every layer has a top row at 20k and a bottom row at 20(k + 1). For two layers the rows sit
    // at depths 0, 20, 20 and 40.
    std::string rows;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        for (std::size_t r = 0; r < 2; ++r) {
            rows += std::to_string(20 * (k + r)) + " " + layers[k][r] + " \r\n";
        }
    }
    return "T\r\nD\r\nJ\r\n1 1 " + std::to_string(2 * layers.size())
           + " 0 \r\n0 10 24 23 3E7 60\r\n0 0\r\n0 1 1 0 5 1\r\n"
           + std::to_string(20 * layers.size()) + " 0\r\n" + rows + "0\r\n0 1\r\n0 0\r\n1\r\n";
}

// A silt layer (type 3) as its two rows. Each row ends with the two reduction-factor words given,
// with topFactors on the top row.
std::array<std::string, 2> Silt(const std::string& topFactors, const std::string& bottomFactors)
{
    return {"3 0.5 110 28 0.0 \r\n10 500 400 8 0.0 0.0 0.0 0.0 0.0 " + topFactors,
            "3 0.5 110 29 0.0 \r\n10 500 450 9 0.0 0.0 0.0 0.0 0.0 " + bottomFactors};
}

// The oldest layout's silt rows carry reduction factors that its reading keeps at 1: the
// open names every layer whose dropped words are not 1, with the values, in one note.
TEST_F(ProjectFileTest, OldestLayoutSaysWhichSiltFactorsItDrops)
{
    // The sand rows carry no factor words, so any note can name only silt layers.
    const std::array<std::string, 2> sand = {"1 0.8 110 30 20 \r\n1000 50000 0.0 12 0.0 0.0 5 0 0",
                                             "1 0.8 115 32 20 \r\n1000 50000 0.0 14 0.0 0.0 5 0 0"};
    struct Case
    {
        const char* name;
        std::vector<std::array<std::string, 2>> layers;
        std::string note; // the layers as the note names them; empty: no note
    };
    // In the first case, "1.0 1E0" is 1 written two other ways, so the factors are compared by
    // value and layer 3 goes unnamed. In the second case the rows differ and both are named. In
    // the third case two layers share one note, joined by "; ". In the fourth case every factor is
    // 1 and no note is written.
    const Case cases[] = {
        {"reduced silt below sand",
         {sand, Silt("0.85 0.75", "0.85 0.75"), Silt("1 1", "1.0 1E0")},
         "layer 2 (side friction 0.85, end bearing 0.75)."},
        {"rows that differ",
         {Silt("1 1", "0.9 1")},
         "layer 1 (top row side friction 1, end bearing 1, bottom row side friction 0.9, end "
         "bearing 1)."},
        {"two layers, one note",
         {Silt("0 0.5", "0 0.5"), sand, Silt("1 0.6", "1 0.6")},
         "layer 1 (side friction 0, end bearing 0.5); layer 3 (side friction 1, end bearing "
         "0.6)."},
        {"every factor 1", {sand, Silt("1 1", "1 1")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = m_dir / "old.qrd";
        WriteAll(file, OldestLayoutProject(c.layers));
        // The open returns its notes rather than throwing. Only notes about reduction factors are
        // kept, so other notes do not count against the cases.
        const std::vector<std::string> notes =
            OpenProjectFile(file.string(), m_data, m_tables, &m_cpt);
        std::vector<std::string> factorNotes;
        std::copy_if(notes.begin(),
                     notes.end(),
                     std::back_inserter(factorNotes),
                     [](const std::string& note) {
                         return note.find("reduction factors") != std::string::npos;
                     });
        if (c.note.empty()) {
            // The streamed message is evaluated only when the expectation fails, which is when the
            // list is non-empty, so front() is called only then.
            EXPECT_TRUE(factorNotes.empty()) << factorNotes.front();
        } else {
            ASSERT_EQ(factorNotes.size(), 1U);
            const std::string& note = factorNotes.front();
            EXPECT_NE(note.find(file.string()), std::string::npos) << note;
            // The layer list follows the file name after ": ".
            EXPECT_NE(note.find(": " + c.note), std::string::npos) << note;
        }
        // The reading rule holds: the layers take the default factors.
        ASSERT_EQ(m_tables.D().RowCount(), static_cast<int>(c.layers.size()));
        // Whatever the file held, every layer must hold the factor 1, on sides and ends alike.
        for (int k = 0; k < m_tables.D().RowCount(); ++k) {
            EXPECT_EQ(m_tables.D().Cells(SoilColumn::kSideFactor, k).GetFloat(), 1.0L);
            EXPECT_EQ(m_tables.D().Cells(SoilColumn::kEndFactor, k).GetFloat(), 1.0L);
        }
    }
}

TEST_F(ProjectFileTest, DamagedFilesNameLineAndItemAndLeaveTheProjectUntouched)
{
    // A good project is saved and then edited. Each case replaces the first occurrence of `from`,
    // and the ASSERT makes sure that text is present.
    FillProject(1);
    SaveProjectFile(m_data, m_tables, &m_cpt);
    const std::string good = ReadAll(m_data.FileName);
    struct Case
    {
        std::string from, to, message;
    };
    const Case cases[] = {
        {"0.5 7 0.716", "0.5 x 0.716", "Error on Line 7 Item 3\rAn integer was expected"},
        {"70.5 12.25", "70.5 1,5", "Error on Line 5 Item 2\rA floating point number"},
        {"1 3 6 1 ", "1 3 999 1 ", "Error on Line 4 Item 3"},
        {"1 3 6 1 ", "7 3 6 1 ", "Error on Line 4 Item 1"},
    };
    // A snapshot of the saved project. After each refused open, the file name, soil rows and CPT
    // points must still match it.
    const TProgramData before = m_data;
    for (const Case& c : cases) {
        std::string text = good;
        const auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        WriteAll(m_dir / "bad.qr7d", text);
        try {
            OpenProjectFile((m_dir / "bad.qr7d").string(), m_data, m_tables, &m_cpt);
            // Reaching this line means the damaged text was accepted.
            ADD_FAILURE() << "read " << c.to;
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << e.Message();
        }
        EXPECT_EQ(m_data.FileName, before.FileName);
        EXPECT_EQ(m_tables.D().RowCount(), 3);
        EXPECT_EQ(m_cpt.Line(0).PointCount(), 2);
    }
    // The file cut in half ends partway through the project. The open must throw and keep the held
    // title.
    WriteAll(m_dir / "short.qr7d", good.substr(0, good.size() / 2));
    EXPECT_THROW(OpenProjectFile((m_dir / "short.qr7d").string(), m_data, m_tables, &m_cpt),
                 EInOutError);
    EXPECT_EQ(m_data.Title, before.Title);
}

// Lines of a text whose lines end in CR LF, and the text again.
std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // When no CR LF is left, end is npos and substr takes the rest of the text. start then
        // jumps to the end, so the loop stops. "a\r\nb" gives {"a", "b"}, and "a\r\n" gives only
        // {"a"}, with no empty last line.
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// Every line, the last included, gets CR LF, so JoinCrLf(CrLfLines(t)) gives t back for any t that
// ends in CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// A code outside its values is refused at its line and item, with the file named, in every
// layout, as a soil type of 9 is: none is taken for a value (a closed-end flag of 7 as open,
// a load direction of 99 as compression) or dropped for the default (a clay or plug condition
// of -5). The project open before stays.
TEST_F(ProjectFileTest, CodesOutsideTheirValuesAreRefusedAtTheirLineAndItem)
{
    const std::string example =
        ReadAll(fs::path(QUARN_SOURCE_DIR) / "examples" / "english" / "PipeSandClay.qr7d");
    struct TLayoutCase
    {
        const char* layout;
        std::string text;
        TCodeCase code;
    };
    std::vector<TLayoutCase> cases;
    // Each case from CodeCases() is applied to the English example's lines, giving one qr7d text
    // per case.
    for (const TCodeCase& c : CodeCases()) {
        cases.push_back({"qr7d", JoinCrLf(WithCode(CrLfLines(example), c)), c});
    }
    // The older layouts of OlderLayoutsReadToTheirFields: ".qr6d" without the adhesion item,
    // ".qrd" also without the method flags, the t-z factor option and the critical depth.
    struct TOlderLayout
    {
        const char* layout;
        const char* project;
        std::vector<TCodeCase> codes;
    };
    // Each entry gives a name, then the project line, the text put there, and the item the error
    // must name, as the check below reads them.
    const TOlderLayout olderLayouts[] = {
        {"qr6d",
         kQr6dProject,
         {
             {"offshore flag 3", 7, "0 1 1 0 4 3 1", 6},
             {"t-z factor option 9", 7, "0 1 1 0 4 1 9", 7},
             {"method flag 7", 8, "1 0 7 0 0 0 0 0 0 ", 3},
             {"extra t-z flag 2", 18, "2", 1},
             {"load direction 99", 19, "99 1", 1},
             {"plug condition -5", 20, "0 -5", 2},
             {"area mode 3", 21, "3 3", 2},
             {"critical-depth option 9", 25, "9 12", 1},
         }},
        {"qrd",
         kQrdProject,
         {
             {"closed-end flag 7", 4, "2 1 2 7 ", 4},
             {"offshore flag -1", 7, "0 0.5 1 0 5 -1", 6},
             {"extra t-z flag 7", 13, "7", 1},
             {"load direction 2", 14, "2 1", 1},
             {"clay condition -5", 15, "-5 0", 1},
             {"area mode -1", 16, "1 -1", 2},
         }},
    };
    for (const TOlderLayout& older : olderLayouts) {
        for (const TCodeCase& c : older.codes) {
            cases.push_back({older.layout, JoinCrLf(WithCode(CrLfLines(older.project), c)), c});
        }
    }

    // A real project is saved and opened first. Each refused open must leave its file name and its
    // three soil rows.
    FillProject(1);
    SaveProjectFile(m_data, m_tables, &m_cpt);
    const std::string openBefore = m_data.FileName;
    for (const TLayoutCase& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + ": " + c.code.name);
        const fs::path file = m_dir / (std::string("codes.") + c.layout);
        WriteAll(file, c.text);
        // The message must begin with the line and item, then CR and "A ". It must end with the
        // file's full path.
        const std::string where = "Error on Line " + std::to_string(c.code.line) + " Item "
                                  + std::to_string(c.code.item) + "\rA ";
        try {
            OpenProjectFile(file.string(), m_data, m_tables, &m_cpt);
            ADD_FAILURE() << "opened";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message().rfind(where, 0), 0u) << e.Message();
            const std::string end = " was expected but not found.\rFile: " + file.string();
            // The min keeps substr's start inside the message when the message is shorter than
            // `end`, so the compare fails instead of throwing.
            EXPECT_EQ(
                e.Message().substr(e.Message().size() - std::min(e.Message().size(), end.size())),
                end)
                << e.Message();
        }
        EXPECT_EQ(m_data.FileName, openBefore);
        EXPECT_EQ(m_tables.D().RowCount(), 3);
    }
}

// What a save changes in a file, or leaves out of it, is said at the open: a print interval or
// increment of 0 (written as 1) and bytes after the last group (not written). A layer whose
// bottom lies above a depth the layers over it reach is kept as it is, and the open names it:
// the computation gives it no thickness.
TEST_F(ProjectFileTest, TheOpenNotesWhatASaveOrTheComputationChanges)
{
    const std::string example =
        ReadAll(fs::path(QUARN_SOURCE_DIR) / "examples" / "english" / "PipeSandClay.qr7d");
    // Replaces lines counted from 1. at() throws if a change names a line the example does not
    // have.
    const auto withLines = [&](const std::vector<std::pair<int, std::string>>& changes) {
        std::vector<std::string> lines = CrLfLines(example);
        for (const auto& [line, text] : changes) {
            lines.at(static_cast<std::size_t>(line - 1)) = text;
        }
        return JoinCrLf(lines);
    };
    const auto withLine = [&](int line, const std::string& text) {
        return withLines({{line, text}});
    };
    std::string tail(400 * 1024, 'x');
    tail[0] = '\0';
    for (std::size_t k = 100; k < tail.size(); k += 100) {
        tail[k] = '\n';
    }
    const fs::path file = m_dir / "notes.qr7d";
    const std::string name = file.string();
    struct TCase
    {
        const char* name;
        std::string text;
        std::string note;  // empty: no note
        std::string saved; // the project file after a save
    };
    // An empty `saved` skips the save check. The layer-order cases stop at the note.
    const TCase cases[] = {
        {"the example", example, "", example},
        {"blank lines after the last group", example + "\r\n  \r\n\t\n", "", example},
        {"print interval 0",
         withLine(4, "1 0 8 0 "),
         "The project file " + name
             + " holds a print interval of 0, which the computation cannot take: the next save "
               "(a run saves first) writes 1 in its place.",
         withLine(4, "1 1 8 0 ")},
        {"increment 0",
         withLine(7, "0 0 1 0 4 1 0"),
         "The project file " + name + " holds an increment of 0,",
         withLine(7, "0 1 1 0 4 1 0")},
        {"both 0",
         withLines({{4, "1 0 8 0 "}, {7, "0 0 1 0 4 1 0"}}),
         "The project file " + name + " holds a print interval and an increment of 0,",
         withLines({{4, "1 1 8 0 "}, {7, "0 1 1 0 4 1 0"}})},
        {"a 400 KB tail",
         example + tail,
         "The project file " + name + " holds more than a project: " + std::to_string(tail.size())
             + " bytes from line 33 on follow its last item. They are not read, and the next "
               "save (a run saves first) writes the project without them.",
         example},
        {"a word after the last item",
         example.substr(0, example.size() - 2) + " 7\r\n",
         "The project file " + name + " holds more than a project: 3 bytes from line 32 on",
         example},
        // Layer 2 (clay, from 20 ft) ends at 15 ft, and layer 3 begins there.
        {"a layer whose bottom lies above its top",
         withLines({{16, "15 2 0.0 55 0.0 0.0 "}, {18, "15 1 0.8 65 35 40 "}}),
         "The soil layers of the project file " + name
             + " are not in order of depth: the bottom of layer 2 (15 ft) lies above the bottom "
               "of layer 1 (20 ft). The computation takes each such layer as one of no "
               "thickness at that deeper depth, where the layers below it then begin. The "
               "project keeps the depths as they are: please check them in the soil table.",
         withLines({{16, "15 2 0.0 55 0.0 0.0 "}, {18, "15 1 0.8 65 35 40 "}})},
        // Layer 3 ends at 18 ft, below layer 2 but above layer 1.
        {"two layers above the first one's bottom",
         withLines({{16, "15 2 0.0 55 0.0 0.0 "},
                    {18, "15 1 0.8 65 35 40 "},
                    {20, "18 1 0.8 65 35 40 "},
                    {22, "18 2 0.0 58 0.0 0.0 "}}),
         "The soil layers of the project file " + name
             + " are not in order of depth: the bottom of layer 2 (15 ft) lies above the bottom "
               "of layer 1 (20 ft); the bottom of layer 3 (18 ft) lies above the bottom of layer "
               "1 (20 ft).",
         ""},
        {"the first layer's bottom above the ground",
         withLines({{12, "-1 1 0.8 62 30 20 "}, {14, "-1 2 0.0 55 0.0 0.0 "}}),
         "The soil layers of the project file " + name
             + " are not in order of depth: the bottom of layer 1 (-1 ft) lies above the ground "
               "surface (0 ft).",
         ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(file, c.text);
        // The open reads notes.cpt beside notes.qr7d, so the example's side file is copied there
        // before each case.
        fs::copy_file(fs::path(QUARN_SOURCE_DIR) / "examples" / "english" / "PipeSandClay.cpt",
                      m_dir / "notes.cpt",
                      fs::copy_options::overwrite_existing);
        const std::vector<std::string> notes = OpenProjectFile(name, m_data, m_tables, &m_cpt);
        if (c.note.empty()) {
            EXPECT_TRUE(notes.empty()) << notes.front();
        } else {
            // Exactly one note, beginning with the expected text. Only a prefix is compared, so
            // long notes are matched by their opening.
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes.front().rfind(c.note, 0), 0u) << notes.front();
        }
        if (!c.saved.empty()) {
            // The save applies what the note announced: a print interval or increment of 0 is
            // written as 1, and trailing bytes are dropped.
            SaveProjectFile(m_data, m_tables, &m_cpt);
            EXPECT_EQ(ReadAll(file), c.saved);
        }
    }
}

TEST_F(ProjectFileTest, FailedSaveLeavesThePreviousFilesIntact)
{
    FillProject(1);
    SaveProjectFile(m_data, m_tables, &m_cpt);
    const std::string project = ReadAll(m_data.FileName);
    // The CPT side file written by the first save, kept for comparison after the failed save.
    const std::string cpt = ReadAll(m_dir / "p.cpt");
    m_data.Title = "changed";
    // The disk fills: the CPT side file (some 60 bytes) fits, the project file does not.
    std::string message;
    {
        // The size limit holds only inside this block. With 200 bytes, the side file of some 60
        // bytes fits and the project file does not.
        const TFileSizeLimit full(200);
        EXPECT_FALSE(TrySaveProjectFile(m_data, m_tables, &m_cpt, message));
    }
    // The message must say both that the earlier files are unchanged and why the write failed.
    EXPECT_NE(message.find("previous files are unchanged"), std::string::npos) << message;
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    // Both files are byte for byte as before, although the side file alone would have fitted.
    EXPECT_EQ(ReadAll(m_data.FileName), project);
    EXPECT_EQ(ReadAll(m_dir / "p.cpt"), cpt);
    // No temporary file, marker or lock is left beside the project.
    std::vector<std::string> left;
    // Every entry in the folder is listed. Only the two saved files may remain.
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"p.cpt", "p.qr7d"}));
}

TEST_F(ProjectFileTest, WriterEdgeCases)
{
    FillProject(1);
    // A circular pile with a print interval and increment of 0. The checks below show the save
    // writing 1 for both, and 0 for perimeter and tip area.
    m_data.Circular = 1;
    m_data.PrintInterval = 0;
    m_data.Increment = 0;
    m_data.PrintExtraTz = 0;
    m_data.LoadSettlementMethod = MethodCode::kApi;
    // With the API method for load settlement, the user values survive only because this flag is
    // set.
    m_data.MethodFlags[MethodCode::kUserSpecified] = 1; // user method for capacity keeps values
    // With no CPT lines, the side file holds only its header: units 1 and 0 points.
    m_cpt.SetLineCount(0);
    SaveProjectFile(m_data, m_tables, &m_cpt);
    const std::string text = ReadAll(m_data.FileName);
    EXPECT_NE(text.find("\r\n1 1 6 1 \r\n0 0 24 22.5 29000000 80 5\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\r\n1.5 1 7 0.716 4 1 1\r\n"), std::string::npos) << text;
    // The first sand row and its continuation, with the user values 700 and 800 kept.
    EXPECT_NE(
        text.find("\r\n0.0 1 0.8 60 30 20 \r\n1700 90000 0.0 15 0.0 0.0 40 700 800 0.9 0.8 0 \r\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("0.9 0.8 0 \r\n0\r\n1 0.8\r\n1 2\r\n3 2\r\n"), std::string::npos) << text;
    // The held values follow the file: print interval 1, and tip area 0.
    EXPECT_EQ(m_data.PrintInterval, 1);
    EXPECT_EQ(m_data.TipArea, 0);
    EXPECT_EQ(ReadAll(m_dir / "p.cpt"), " 1 0\r\n");

    // With the flag cleared, the sand row's user values are written as 0 and are cleared in the
    // held tables too, clay included.
    m_data.MethodFlags[MethodCode::kUserSpecified] = 0;
    SaveProjectFile(m_data, m_tables, &m_cpt);
    EXPECT_NE(ReadAll(m_data.FileName).find("40 0 0 0.9 0.8 0 \r\n"), std::string::npos);
    EXPECT_EQ(Sub(0, SandColumn::kUserSkinFriction, 0), 0);
    EXPECT_EQ(Sub(1, ClayColumn::kUserEndBearing, 1), 0);
}

// The changes a save makes to the held values are one step before the writer: the project
// then holds what its file says, and the writer changes nothing more. User unit values of sand
// and clay rows stay only while the user-specified method is chosen; silt rows keep theirs.
TEST_F(ProjectFileTest, TheSaveBringsTheHeldValuesInLineBeforeItWrites)
{
    // Each case gives the inputs, then the values expected after BringHeldValuesInLine.
    struct TCase
    {
        const char* name;
        int printInterval;
        long double increment;
        unsigned char circular;
        int loadSettlement;
        int userFlag;
        int interval;        // held after the step
        long double steps;   // the increment held after the step
        long double tipArea; // held after the step
        bool userValuesKept; // sand and clay
    };
    // The circular case shows a print interval and increment of 0 becoming 1 and the tip area
    // becoming 0. The last case shows sand and clay user values cleared when the load-settlement
    // method is not user-specified and the user flag is 0.
    const TCase cases[] = {
        {"as held", 3, 0.5L, 0, MethodCode::kUserSpecified, 0, 3, 0.5L, 12.25L, true},
        {"zeros of a circular pile", 0, 0, 1, MethodCode::kUserSpecified, 0, 1, 1, 0, true},
        {"user method for capacity", 3, 0.5L, 0, MethodCode::kApi, 1, 3, 0.5L, 12.25L, true},
        {"no user method", 3, 0.5L, 0, MethodCode::kApi, 0, 3, 0.5L, 12.25L, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        FillProject(1);
        m_data.PrintInterval = c.printInterval;
        m_data.Increment = c.increment;
        m_data.Circular = c.circular;
        m_data.LoadSettlementMethod = c.loadSettlement;
        m_data.MethodFlags[MethodCode::kUserSpecified] = c.userFlag;
        // Silt rows get user values too, to show they are kept in every case.
        for (int r = 0; r < 2; ++r) {
            Layer(2).Columns(SiltColumn::kUserSkinFriction).SetFloat(r, 900);
            Layer(2).Columns(SiltColumn::kUserEndBearing).SetFloat(r, 950);
        }
        // The same step the save takes before writing. It is called directly here so its effect
        // can be checked on its own.
        BringHeldValuesInLine(m_data, m_tables);
        EXPECT_EQ(m_data.PrintInterval, c.interval);
        EXPECT_EQ(m_data.Increment, c.steps);
        EXPECT_EQ(m_data.TipArea, c.tipArea);
        EXPECT_EQ(m_data.Perimeter, 70.5L) << "a circular pile's perimeter is only written as 0";
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(Sub(0, SandColumn::kUserSkinFriction, r), c.userValuesKept ? 700 : 0);
            EXPECT_EQ(Sub(0, SandColumn::kUserEndBearing, r), c.userValuesKept ? 800 : 0);
            EXPECT_EQ(Sub(1, ClayColumn::kUserSkinFriction, r), c.userValuesKept ? 500 : 0);
            EXPECT_EQ(Sub(1, ClayColumn::kUserEndBearing, r), c.userValuesKept ? 600 : 0);
            EXPECT_EQ(Sub(2, SiltColumn::kUserSkinFriction, r), 900);
            EXPECT_EQ(Sub(2, SiltColumn::kUserEndBearing, r), 950);
        }

        // Saved as they are now held: the save changes only the CPT side file's name and count.
        TProgramData held = m_data;
        // A second save on values already in line must change nothing but the CPT side file's name
        // and point count.
        SaveProjectFile(m_data, m_tables, &m_cpt);
        held.CptFileName = m_data.CptFileName;
        held.CptPointCount = m_data.CptPointCount;
        EXPECT_TRUE(m_data == held);
        EXPECT_EQ(Sub(0, SandColumn::kUserSkinFriction, 1), c.userValuesKept ? 700 : 0);
        const std::string text = ReadAll(m_data.FileName);
        const std::string control = "\r\n1 " + std::to_string(c.interval) + " 6 1 \r\n";
        EXPECT_NE(text.find(control), std::string::npos) << text;
    }
}

TEST(CptSideFile, TextAndBadInput)
{
    TCptSideData data;
    data.UnitSystem = 2;
    data.Points = {{12.5L, -0.03L}, {0, 0}};
    // The header is the unit system and the point count. Each point follows as two fields in E
    // notation with two digits after the point, and every line ends in CR LF.
    EXPECT_EQ(CptSideFileText(data), " 2 2\r\n  1.25E+01  -3.00E-02\r\n  0.00E+00  0.00E+00\r\n");
    const TTestFolder folder("projfile-cpt");
    const fs::path path = folder / "bad.cpt";
    // The header promises five points but the file holds one, so reading must throw.
    WriteAll(path, " 1 5\r\n  1.00E+00  2.00E+00\r\n");
    EXPECT_THROW(ReadCptSideFile(path.string()), EInOutError);
    // A count far beyond the computation's limit of 1000 points must be refused.
    WriteAll(path, " 1 2000000000\r\n");
    EXPECT_THROW(ReadCptSideFile(path.string()), EInOutError);
}

TEST(ProjectFileNames, LayoutByExtension)
{
    // The extension is matched without regard to case, and the folder part is ignored.
    EXPECT_EQ(LayoutForFileName("/a/b.QR6D"), ProjectLayout::Qr6d);
    EXPECT_EQ(LayoutForFileName("b.qrd"), ProjectLayout::Qrd);
    EXPECT_EQ(LayoutForFileName("b.qr7d"), ProjectLayout::Qr7d);
    // A project in an older layout is proposed for saving under .qr7d, in the same folder.
    EXPECT_EQ(ProposedSaveName("/a/b.qrd"), "/a/b.qr7d");
    EXPECT_EQ(CptSideFileName("/a/b.qr7d"), "/a/b.cpt");
}

} // namespace

namespace {

// The examples were laid out by hand, item by item, and the engine runs them: a project
// read from one and saved again gives the same bytes, CPT side file included.
// Ten changes to the other unit system and back, as Options > Units makes them, change no
// value either: every field, table cell and CPT point is written as it was read.
TEST_F(ProjectFileTest, ExamplesWrittenAgainAreTheSameBytes)
{
    // Zero trips checks the plain read and write. Ten trips shows that repeated unit conversion
    // adds no rounding drift.
    for (const int trips : {0, 10}) {
        for (const char* system : {"english", "si"}) {
            SCOPED_TRACE(std::string(system) + ", unit round trips " + std::to_string(trips));
            const fs::path folder = fs::path(QUARN_SOURCE_DIR) / "examples" / system;
            OpenProjectFile((folder / "PipeSandClay.qr7d").string(), m_data, m_tables, &m_cpt);
            const int units = m_data.UnitSystem;
            for (int trip = 0; trip < trips; ++trip) {
                // 3 - units switches between 1 and 2.
                m_data.SetUnits(3 - units, &m_tables, &m_cpt);
                m_data.SetUnits(units, &m_tables, &m_cpt);
            }
            // The save goes to the test folder, so the examples in the source tree are never
            // written.
            m_data.FileName = (m_dir / "again.qr7d").string();
            SaveProjectFile(m_data, m_tables, &m_cpt);
            for (const char* ext : {".qr7d", ".cpt"}) {
                std::istringstream expected(ReadAll(folder / (std::string("PipeSandClay") + ext)));
                std::istringstream written(ReadAll(m_dir / (std::string("again") + ext)));
                std::string want;
                std::string got;
                int line = 0;
                // getline splits only on LF, so each line keeps its CR and the CR LF endings are
                // compared too. An ASSERT here ends the whole test at the first line that differs.
                while (std::getline(expected, want)) {
                    ++line;
                    ASSERT_TRUE(std::getline(written, got)) << ext << " ends before line " << line;
                    ASSERT_EQ(got, want) << ext << " line " << line;
                }
                // The written file must not run on past the example's last line.
                EXPECT_FALSE(std::getline(written, got))
                    << ext << " has more than " << line << " lines";
            }
        }
    }
}

} // namespace

namespace {

TEST_F(ProjectFileTest, DamagedCptSideFileRefusesTheOpenAndTitleBreaksStayOnOneLine)
{
    FillProject(2);
    // A title with a line break. The save writes it on one line.
    m_data.Title = "two\r\nlines";
    SaveProjectFile(m_data, m_tables, &m_cpt);
    ResetProject(m_data, &m_tables, &m_cpt);
    OpenProjectFile((m_dir / "p.qr7d").string(), m_data, m_tables, &m_cpt);
    // CR and LF are each written as a space, so "two\r\nlines" comes back as "two  lines", with
    // two spaces. The next item still lands in Designer.
    EXPECT_EQ(m_data.Title, "two  lines");
    EXPECT_EQ(m_data.Designer, "Designer");
    EXPECT_EQ(m_data.CptFileName, (m_dir / "p.cpt").string());

    WriteAll(m_dir / "p.cpt", " 2 1\r\n  1.00E+00  x\r\n");
    m_data.Title = "open project";
    try {
        OpenProjectFile((m_dir / "p.qr7d").string(), m_data, m_tables, &m_cpt);
        ADD_FAILURE() << "read a damaged CPT file";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find("Error on Line 2 Item 2"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(m_data.Title, "open project");
    // The refused open leaves the title and the two CPT points of the project that was open.
    EXPECT_EQ(m_cpt.Line(0).PointCount(), 2);
}

// A side file holding what the engine refuses is refused on reading, naming the file, line and
// item, and the open project stays: a negative depth, a depth less than the one before it,
// more points than the computation takes. A depth given twice is a step and is read.
TEST_F(ProjectFileTest, CptSideFileTheRunWouldRefuseIsRefusedOnOpening)
{
    FillProject(1);
    SaveProjectFile(m_data, m_tables, &m_cpt);
    const std::string cpt = (m_dir / "p.cpt").string();
    struct Case
    {
        const char* name;
        std::string text;
        std::string error; // empty: opened
    };
    // The "a step" case repeats the depth 5, which is read. Its three points set CptPointCount to
    // 3.
    const Case cases[] = {
        {"negative depth",
         " 1 2\r\n  0.00E+00  1.00E+04\r\n  -5.00E-01  2.00E+04\r\n",
         "Error on Line 3 Item 1\rThe CPT depth -0.5 is negative: the depths must be 0 or more."},
        {"decreasing depth",
         " 1 3\r\n  5.00E+01  1.00E+04\r\n  5.00E+00  2.00E+04\r\n  2.00E+01  3.00E+04\r\n",
         "Error on Line 3 Item 1\rThe CPT depth 5 is less than the depth 50 of the point before "
         "it: the depths must not decrease."},
        {"more points than the computation takes",
         " 1 1001\r\n",
         "Error on Line 1 Item 2\rThe computation takes at most 1000 CPT points, not 1001."},
        {"a step",
         " 1 3\r\n  0.00E+00  1.00E+04\r\n  5.00E+00  2.00E+04\r\n  5.00E+00  3.00E+04\r\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(cpt, c.text);
        m_data.Title = "open project";
        try {
            OpenProjectFile((m_dir / "p.qr7d").string(), m_data, m_tables, &m_cpt);
            // Fails if a case that expects an error opened anyway.
            EXPECT_TRUE(c.error.empty());
            EXPECT_EQ(m_data.CptPointCount, 3);
        } catch (const EInOutError& e) {
            // The whole message is compared: the side file's path, then CR, then the error with
            // its line and item.
            EXPECT_EQ(e.Message(), "CPT file " + cpt + ":\r" + c.error);
            EXPECT_EQ(m_data.Title, "open project");
        }
    }
}

// A FIFO or a folder at the project's or the CPT side file's name is refused at once, naming
// it; nothing waits for a writer, and the open project stays.
TEST_F(ProjectFileTest, APathThatHoldsNoPlainFileIsRefusedWithoutWaiting)
{
    FillProject(1);
    SaveProjectFile(m_data, m_tables, &m_cpt);
    const std::string project = (m_dir / "p.qr7d").string();
    const std::string cpt = (m_dir / "p.cpt").string();
    const std::string fifoProject = (m_dir / "fifo.qr7d").string();
    const std::string folderProject = (m_dir / "folder.qr7d").string();
    // A folder with a project's name.
    fs::create_directory(folderProject);
    // The saved side file is removed so a FIFO can be made at its name.
    fs::remove(cpt);
    struct Case
    {
        std::string open;
        std::string message;
    };
    const auto refused = [](const std::string& path, const char* kind) {
        return "Cannot open file \"" + path + "\": it is " + std::string(kind)
               + ", not a plain file.";
    };
    {
        // Made() shows the FIFO exists. Opened() at the end shows that no open was attempted, so
        // no read blocked waiting for a writer.
        const TFifoAtPath fifo(cpt);
        ASSERT_TRUE(fifo.Made());
        const TFifoAtPath fifoAsProject(fifoProject);
        ASSERT_TRUE(fifoAsProject.Made());
        // A project whose side file is a FIFO gives the side-file prefix before the refusal. A
        // FIFO or folder given as the project itself is refused plainly.
        const Case cases[] = {
            {project, "CPT file " + cpt + ":\r" + refused(cpt, "a FIFO")},
            {fifoProject, refused(fifoProject, "a FIFO")},
            {folderProject, refused(folderProject, "a folder")},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.open);
            m_data.Title = "open project";
            try {
                OpenProjectFile(c.open, m_data, m_tables, &m_cpt);
                ADD_FAILURE() << "opened";
            } catch (const EInOutError& e) {
                EXPECT_EQ(e.Message(), c.message);
            }
            EXPECT_EQ(m_data.Title, "open project");
        }
        EXPECT_FALSE(fifo.Opened());
        EXPECT_FALSE(fifoAsProject.Opened());
    }
    // The FIFOs are gone once their block ends, and a folder now stands at the side file's name.
    fs::create_directory(cpt);
    try {
        OpenProjectFile(project, m_data, m_tables, &m_cpt);
        ADD_FAILURE() << "opened";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "CPT file " + cpt + ":\r" + refused(cpt, "a folder"));
    }
}

// English points in the side file of an SI project come in converted (ft to m).
TEST_F(ProjectFileTest, CptPointsOfTheOtherSystemAreConverted)
{
    // An SI project (units 2) whose side file is then rewritten with the English header, units 1.
    FillProject(2);
    SaveProjectFile(m_data, m_tables, &m_cpt);
    WriteAll(m_dir / "p.cpt", " 1 1\r\n  1.00E+01  2.00E+00\r\n");
    OpenProjectFile((m_dir / "p.qr7d").string(), m_data, m_tables, &m_cpt);
    ASSERT_EQ(m_cpt.Line(0).PointCount(), 1);
    // The depth 10 from the side file becomes Y = 10 × 0.3048 = 3.048 m.
    EXPECT_NEAR(m_cpt.Line(0).Points(0).Y, 3.048L, 1e-9L);
}

} // namespace

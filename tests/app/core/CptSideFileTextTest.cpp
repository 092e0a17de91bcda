#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "CptSideFile.h"
#include "ProjectFile.h"
#include "ProjectTables.h"
#include "TProgramData.h"
#include "TestFolder.h"
#include "plot/TGraphPlot.h"
#include "plot/TLine.h"
#include "support/TWordReader.h"

namespace {

// The check sees every value once, in the file's order, as the file holds it.
TEST(CptSideFileText, CheckSeesEachValueAsWritten)
{
    TCptSideData data;
    data.UnitSystem = 1;
    data.Points = {{12.5L, -0.03L}, {0, 1234.5L}};
    std::vector<std::tuple<long double, std::string, int, bool>> seen;
    const std::string text =
        CptSideFileText(data,
                        [&](long double value, const std::string& written, int point, bool qc) {
                            seen.emplace_back(value, written, point, qc);
                        });
    EXPECT_EQ(text, " 1 2\r\n  1.25E+01  -3.00E-02\r\n  0.00E+00  1.23E+03\r\n");
    EXPECT_EQ(seen,
              (std::vector<std::tuple<long double, std::string, int, bool>>{
                  {12.5L, "1.25E+01", 1, false},
                  {-0.03L, "-3.00E-02", 1, true},
                  {0.0L, "0.00E+00", 2, false},
                  {1234.5L, "1.23E+03", 2, true}}));
}

// A CPT value the readers would refuse stops the save, naming the point and the value as the
// file would hold it, and nothing is written; a value whose written text the readers take is
// saved as written, however near the limits (1E15, and the smallest 64-bit real, about
// 2.2E-308) the value itself lies.
TEST(CptSideFileText, SaveRefusesAValueNamingItsPoint)
{
    const struct
    {
        const char* name;
        int point; // 0-based
        long double depth;
        long double qc;      // ksf: the file holds lb/ft^2
        const char* refusal; // empty: saved
        const char* written; // the point's line in the side file when saved
    } cases[] = {
        {"Qc of point 2 too large",
         1,
         2.0L,
         2e13L,
         "the value 2.00E+16 of Qc of CPT point 2 is larger than 1E15 in size",
         ""},
        {"depth of point 1 not a number",
         0,
         std::nanl(""),
         1.0L,
         "the value of the depth of CPT point 1 is not a finite number",
         ""},
        {"Qc of point 3 too small",
         2,
         3.0L,
         1e-320L,
         "the value 1.00E-317 of Qc of CPT point 3 is not 0 but smaller than 1E-307 in size",
         ""},
        {"depth written above 1E15",
         0,
         1.006e15L,
         1.0L,
         "the value 1.01E+15 of the depth of CPT point 1 is larger than 1E15 in size",
         ""},
        {"Qc written below the smallest",
         2,
         3.0L,
         2.2e-311L,
         "the value 2.20E-308 of Qc of CPT point 3 is not 0 but smaller than 1E-307 in size",
         ""},
        {"depth written as 1E15", 0, 9.996e14L, 1.0L, "", "  1.00E+15  1.00E+03\r\n"},
        {"depth above 1E15 written as 1E15", 0, 1.0004e15L, 1.0L, "", "  1.00E+15  1.00E+03\r\n"},
        {"Qc written at the smallest", 2, 3.0L, 4e-311L, "", "  3.00E+00  4.00E-308\r\n"},
        {"Qc 0", 1, 2.0L, 0.0L, "", "  2.00E+00  0.00E+00\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTestFolder folder("cpt-text");
        TProgramData data;
        TProjectTables tables;
        TGraphPlot cpt;
        ResetProject(data, &tables, &cpt);
        data.FileName = folder.File("P.qr7d");
        cpt.SetLineCount(1);
        cpt.SetPointCount(3);
        for (int i = 0; i < 3; ++i) {
            cpt.Point(0, i) = {1.0L, static_cast<long double>(i + 1)};
        }
        cpt.Point(0, c.point) = {c.qc, c.depth};
        std::string message;
        try {
            SaveProjectFile(data, tables, &cpt);
        } catch (const EInOutError& e) {
            message = e.Message();
        }
        if (std::string(c.refusal).empty()) {
            EXPECT_EQ(message, "");
            std::ifstream in(folder / "P.cpt", std::ios::binary);
            std::string line;
            for (int i = 0; i <= c.point + 1; ++i) {
                std::getline(in, line);
            }
            EXPECT_EQ(line + "\n", c.written);
            continue;
        }
        EXPECT_EQ(message,
                  "The project could not be saved to " + data.FileName + ": " + c.refusal
                      + ", so the saved project could not be opened again. Please correct it "
                        "and save again; the previous files are unchanged.");
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    }
}

} // namespace

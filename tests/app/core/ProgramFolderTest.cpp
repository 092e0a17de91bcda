// Where a program finds the engine module and the help pages: beside itself, as the build
// leaves them, or where an installation puts them under its prefix.
#include "ProgramFolder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AnalysisRun.h"
#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

TEST(ProgramFolder, IsTheFolderOfTheRunningTestProgram)
{
    const fs::path folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::exists(folder / "app_tests")) << folder;
}

// The folders the run and the Help items read, for each way the files can lie.
TEST(ProgramFolder, EngineAndHelpAreBesideTheProgramOrInItsInstallation)
{
    TTestFolder root("program-folder");
    struct TCase
    {
        const char* Name;
        std::vector<std::string> Files; // under the root
        std::string Engine;             // the folder expected, under the root
        std::string Help;
    };
    const std::string module = kEngineModuleName;
    const TCase cases[] = {
        // The build: the module and the help pages beside the program.
        {"build", {"bin/" + module, "bin/help/index.html"}, "bin", "bin/help"},
        // An installation: <prefix>/bin, <prefix>/lib/quarn2015, <prefix>/share/quarn2015.
        {"installed",
         {"lib/quarn2015/" + module, "share/quarn2015/help/index.html"},
         "lib/quarn2015",
         "share/quarn2015/help"},
        // An installation whose module went missing: the run's message names the place
        // where the installation keeps it.
        {"installed, module missing",
         {"lib/quarn2015/README", "share/quarn2015/help/index.html"},
         "lib/quarn2015",
         "share/quarn2015/help"},
        // Both: what lies beside the program is taken.
        {"both",
         {"bin/" + module,
          "bin/help/index.html",
          "lib/quarn2015/" + module,
          "share/quarn2015/help/index.html"},
         "bin",
         "bin/help"},
        // Neither: beside the program, as ever, where the messages name what is missing.
        {"neither", {}, "bin", "bin/help"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path prefix = root.Path() / c.Name;
        fs::create_directories(prefix / "bin");
        for (const std::string& file : c.Files) {
            Touch(prefix / file);
        }
        EXPECT_EQ(EngineFolderOf(prefix / "bin"), prefix / c.Engine);
        EXPECT_EQ(HelpFolderOf(prefix / "bin"), prefix / c.Help);
    }
    // A program whose folder is not known has neither.
    EXPECT_TRUE(EngineFolderOf({}).empty());
    EXPECT_TRUE(HelpFolderOf({}).empty());
}

} // namespace

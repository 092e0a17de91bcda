/*
 * Tests the analysis run against fake engine modules and the real one. Each fixture test gets a
 * project folder, an engine folder and a private TMPDIR under one test folder. The run's steps
 * (save, plot read, .gwi write, after-run) are replaced by lambdas that record what they were
 * given. A test then checks the outcome, the reporter's messages and the files left beside the
 * project. The fake engine used for a good run writes its argument and the names it was handed
 * into the report, so a test can read back what the run passed. Run() checks after every call that
 * the current folder was put back and the temporary folder emptied. The cases cover a good run,
 * engines that cannot be loaded, stop statuses, a held lock, missing or unreadable plot data,
 * failed writes and every check that stops a run before the engine.
 */
#include "AnalysisRun.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FileSizeLimit.h"
#include "GrlweapFile.h"
#include "LockHolder.h"
#include "ProjectLock.h"
#include "ProjectTables.h"
#include "TProgramData.h"
#include "TestFolder.h"
#include "grid/TColumn.h"
#include "grid/TGridTable.h"
#include "support/Exception.h"

namespace {

namespace fs = std::filesystem;

// Read in binary, so CR/LF line ends come back as they are in the file and tests can compare exact
// text such as "OLD\n".
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binary, and the default open mode truncates, so an existing file is replaced by exactly this
// text.
void WriteFile(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Splits on '\n' only: "a\nb\n" gives {"a", "b"}, with no empty last line, and a CR would stay at
// the end of its line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// Collects what the run tells the user, prefixing warnings with "warning: " so an expected list
// tells a warning from information; Busy and BusyEnded count the busy calls, so a test can check
// they pair (1 and 1 after a good run, 0 when the engine cannot be loaded).
struct TRecorder : TRunReporter
{
    std::vector<std::string> Messages; // information and warning, in order
    int Busy = 0;
    int BusyEnded = 0;
    void Information(const std::string& text) override { Messages.push_back(text); }
    void Warning(const std::string& text) override { Messages.push_back("warning: " + text); }
    void BeginBusy() override { ++Busy; }
    void EndBusy() override { ++BusyEnded; }
};

// A project folder, an engine folder and a private temporary folder (TMPDIR) for the run
// folder, all under one folder removed afterwards.
class AnalysisRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_root = m_folder.Path();
        fs::create_directories(m_root / "project");
        fs::create_directories(m_root / "engine");
        fs::create_directories(m_root / "tmp");
        // Whether TMPDIR was set, and to what, is kept so TearDown restores the earlier state
        // exactly: set again, or unset when it was absent.
        const char* old = std::getenv("TMPDIR");
        m_hadTmpDir = old != nullptr;
        if (old != nullptr) {
            m_oldTmpDir = old;
        }
        ::setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
        // The run may change the current folder, so the start is kept for Run()'s check and for
        // TearDown to return to.
        m_startFolder = fs::current_path();

        m_data.FileName = (m_root / "project" / "Pile.qr7d").string();
        // E must be above zero here, since a zero modulus stops the run before the engine (see the
        // "modulus zero" case).
        m_data.E = 29.0e6L;
        WriteFile(m_data.FileName, "project\n");

        // Counts saves and returns true so the run goes on; a step returning false stops the run
        // with no message, as the "save as cancelled" case shows.
        m_steps.SaveProject = [this] {
            ++m_saves;
            return true;
        };
        // Keeps the path and the text read, so a test can tell new plot data ("fake plot data\n")
        // from the "OLD\n" that PlantOldResults leaves.
        m_steps.ReadPlotData = [this](const std::string& path) {
            m_plotRead = path;
            m_plotText = ReadFile(path);
            return true;
        };
        // Writes a real file, so a test can check that the .gwi exists, or does not, after the
        // run.
        m_steps.WriteGrlweapFile = [this](const std::string& path) {
            m_grlweapWritten = path;
            WriteFile(path, "gwi\n");
        };
        // Counts runs that reached the engine: zero for every stop before it, one even when the
        // engine stops with status 1.
        m_steps.AfterRun = [this] {
            ++m_afterRuns;
        };
    }

    void TearDown() override
    {
        std::error_code ec;
        // The error_code overload, so a start folder that is gone cannot throw out of TearDown.
        fs::current_path(m_startFolder, ec);
        if (m_hadTmpDir) {
            ::setenv("TMPDIR", m_oldTmpDir.c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }

    void InstallEngine(const char* module)
    {
        // overwrite_existing lets a test install one module over another between cases.
        fs::copy_file(module,
                      m_root / "engine" / kEngineModuleName,
                      fs::copy_options::overwrite_existing);
    }

    fs::path Sibling(const char* extension) const
    {
        // The project path with another extension: ".../Pile.qr7d" becomes ".../Pile.qr7o".
        return fs::path(m_data.FileName).replace_extension(extension);
    }

    // Results of an earlier run, which no run may show as its own.
    void PlantOldResults()
    {
        // One stale file for each result the run must remove before the engine: report, plot data
        // and .gwi.
        for (const char* ext : {".qr7o", ".qr7p", ".gwi"}) {
            WriteFile(Sibling(ext), "OLD\n");
        }
    }

    TRunOutcome Run()
    {
        TAnalysisRun run;
        const TRunOutcome outcome = run.Run(m_data, m_tables, m_root / "engine", m_steps, m_rec);
        // Whatever the path taken, the run is no longer marked running once Run returns.
        EXPECT_FALSE(run.Running());
        // The current folder is put back, and the run folder is gone, whatever happened.
        EXPECT_EQ(fs::current_path(), m_startFolder);
        // The run folder the run makes under TMPDIR must be gone; any leftover fails here.
        EXPECT_TRUE(fs::is_empty(m_root / "tmp"));
        return outcome;
    }

    TTestFolder m_folder{"apprun-test"};
    fs::path m_root;
    fs::path m_startFolder;
    bool m_hadTmpDir = false;
    std::string m_oldTmpDir;
    TProgramData m_data;
    TProjectTables m_tables;
    TRunSteps m_steps;
    TRecorder m_rec;
    int m_saves = 0;
    int m_afterRuns = 0;
    std::string m_plotRead;
    std::string m_plotText;
    std::string m_grlweapWritten;
};

TEST(RunFiles, NamesFileText)
{
    // RunFilesFor derives every result path from the project path alone; the space in "Pile A"
    // stays in every name.
    const TRunFiles files = RunFilesFor("/data/piles/Pile A.qr7d");
    EXPECT_EQ(files.Grlweap, fs::path("/data/piles/Pile A.gwi"));
    // Each line ends with CR LF; after the fixed first line come the project, report, plot data
    // and CPT paths in that order, and the .gwi path is not among them.
    EXPECT_EQ(NamesFileText(files),
              "2015.7.2\r\n"
              "/data/piles/Pile A.qr7d\r\n"
              "/data/piles/Pile A.qr7o\r\n"
              "/data/piles/Pile A.qr7p\r\n"
              "/data/piles/Pile A.cpt\r\n");
}

TEST_F(AnalysisRunTest, GoodRunHandsOverTheNamesInAPrivateFolder)
{
    InstallEngine(FAKE_ENGINE_OK);
    PlantOldResults();
    const TRunOutcome outcome = Run();
    EXPECT_TRUE(outcome.EngineCalled);
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_TRUE(outcome.PlotsLoaded);
    EXPECT_EQ(m_rec.Messages, std::vector<std::string>{kCompletedText});
    EXPECT_EQ(m_rec.Busy, 1);
    EXPECT_EQ(m_rec.BusyEnded, 1);
    EXPECT_EQ(m_saves, 1);
    EXPECT_EQ(m_afterRuns, 1);

    // The fake engine's report: its argument, the call folder, then one "name=" line per names.dat
    // line, seven lines in all.
    const std::vector<std::string> report = Lines(ReadFile(Sibling(".qr7o")));
    ASSERT_EQ(report.size(), 7u);
    EXPECT_EQ(report[0], "argument=2");
    // The second line carries a four-character prefix before the call folder's path.
    const fs::path callFolder = report[1].substr(4);
    // The call folder is a fresh "quarn-run-" folder under the private TMPDIR, removed once the
    // engine returned.
    EXPECT_EQ(callFolder.parent_path(), m_root / "tmp");
    EXPECT_EQ(callFolder.filename().string().rfind("quarn-run-", 0), 0u) << callFolder;
    EXPECT_FALSE(fs::exists(callFolder));
    EXPECT_EQ(report[2], "name=2015.7.2");
    EXPECT_EQ(report[3], "name=" + m_data.FileName);
    EXPECT_EQ(report[4], "name=" + Sibling(".qr7o").string());
    EXPECT_EQ(report[5], "name=" + Sibling(".qr7p").string());
    EXPECT_EQ(report[6], "name=" + Sibling(".cpt").string());

    // The new plot data were read, and the GRLWEAP file written beside the project.
    EXPECT_EQ(m_plotRead, Sibling(".qr7p").string());
    EXPECT_EQ(m_plotText, "fake plot data\n");
    EXPECT_EQ(m_grlweapWritten, Sibling(".gwi").string());
    EXPECT_EQ(m_data.GrlweapFileName, Sibling(".gwi").string());
}

TEST_F(AnalysisRunTest, EngineThatCannotBeUsedIsNeverCalled)
{
    // One case per way the module fails to load; the message is the fixed text, a line break, the
    // module's full path and the loader's reason.
    struct Case
    {
        const char* name;
        const char* module; // nullptr: no module file at all
        const char* reason; // the loader's, on the line after the program's text
    };
    const std::string module = (m_root / "engine" / kEngineModuleName).string();
    for (const Case& c :
         {Case{"missing file",
               nullptr,
               "cannot open shared object file: No such file or directory"},
          Case{"missing export", FAKE_ENGINE_NOENTRY, "the module does not export _IQUARN"}}) {
        SCOPED_TRACE(c.name);
        // Removed at each turn so the "missing file" case really has no module, and the other
        // starts from a fresh copy.
        fs::remove(m_root / "engine" / kEngineModuleName);
        if (c.module != nullptr) {
            InstallEngine(c.module);
        }
        // Old results are planted before each case to show they are removed even when the engine
        // never runs.
        PlantOldResults();
        m_rec.Messages.clear();
        const TRunOutcome outcome = Run();
        EXPECT_FALSE(outcome.EngineCalled);
        EXPECT_EQ(m_rec.Messages,
                  std::vector<std::string>{std::string(kInitializeFailedText) + "\n" + module + ": "
                                           + c.reason});
        // Busy is never begun when the module cannot be loaded, and no after-run step follows.
        EXPECT_EQ(m_rec.Busy, 0);
        EXPECT_EQ(m_afterRuns, 0);
        EXPECT_TRUE(m_plotRead.empty());
        // Old results are gone, so none is taken for this run's.
        for (const char* ext : {".qr7o", ".qr7p", ".gwi"}) {
            EXPECT_FALSE(fs::exists(Sibling(ext))) << ext;
        }
    }
}

TEST_F(AnalysisRunTest, StatusOneIsSaidInTheCompletionMessage)
{
    // This fake engine returns status 1; the run then reads no plot data and writes no .gwi, but
    // the after-run step still runs once.
    InstallEngine(FAKE_ENGINE_STOPPED);
    PlantOldResults();
    const TRunOutcome outcome = Run();
    EXPECT_TRUE(outcome.EngineCalled);
    EXPECT_EQ(outcome.Status, 1);
    EXPECT_FALSE(outcome.PlotsLoaded);
    EXPECT_EQ(m_rec.Messages,
              std::vector<std::string>{std::string(kCompletedText) + "\n" + kStoppedText});
    EXPECT_TRUE(m_plotRead.empty());
    EXPECT_TRUE(m_grlweapWritten.empty());
    EXPECT_FALSE(fs::exists(Sibling(".qr7p")));
    EXPECT_FALSE(fs::exists(Sibling(".gwi")));
    EXPECT_EQ(m_afterRuns, 1);
}

// The engine's own reason for a stop, when it gave one on its console (a file it could not
// write on a full disk), is the program's message too; it still reaches the standard output.
TEST_F(AnalysisRunTest, TheEnginesConsoleReasonIsSaidInTheCompletionMessage)
{
    InstallEngine(FAKE_ENGINE_FULL);
    const TRunOutcome outcome = Run();
    EXPECT_EQ(outcome.Status, 1);
    // The expected text is the engine's console line with its indent removed, naming the report
    // path beside the project.
    const std::string line = "ERROR - THE OUTPUT FILE \"" + Sibling(".qr7o").string()
                             + "\" COULD NOT BE WRITTEN COMPLETELY: No space left on device.";
    EXPECT_EQ(m_rec.Messages, std::vector<std::string>{std::string(kCompletedText) + "\n" + line});
    // Console keeps the engine's output as written: two blank lines, a ten-space indent, the line
    // and its newline.
    EXPECT_EQ(outcome.Console, "\n\n          " + line + "\n");
}

// A second window or quarn-run holds the project: the run says so, and writes nothing (no
// save, no names.dat, the last results kept).
TEST_F(AnalysisRunTest, ALockedProjectIsNeitherSavedNorRun)
{
    InstallEngine(FAKE_ENGINE_OK);
    PlantOldResults();
    // Another process holding the project's lock; the run must neither save nor call the engine,
    // and the planted results stay unchanged.
    TLockHolder other(m_data.FileName);
    ASSERT_TRUE(other.Locked());
    TRunOutcome outcome = Run();
    EXPECT_FALSE(outcome.EngineCalled);
    ASSERT_EQ(m_rec.Messages.size(), 1u);
    EXPECT_EQ(
        m_rec.Messages[0].rfind("The project " + m_data.FileName + " is being saved or run by ", 0),
        0u)
        << m_rec.Messages[0];
    EXPECT_EQ(m_saves, 0);
    for (const char* ext : {".qr7o", ".qr7p", ".gwi"}) {
        EXPECT_EQ(ReadFile(Sibling(ext)), "OLD\n") << ext;
    }
    // Once that program is gone, the project runs.
    other.Kill();
    m_rec.Messages.clear();
    outcome = Run();
    EXPECT_TRUE(outcome.EngineCalled);
    EXPECT_EQ(m_saves, 1);
    EXPECT_FALSE(fs::exists(ProjectLockFileName(m_data.FileName)));
}

TEST_F(AnalysisRunTest, NoPlotDataFileMeansNoGraphsAndNoGrlweapFile)
{
    // This fake engine writes a report but no plot data: the run still completes with status 0 and
    // only the completion message.
    InstallEngine(FAKE_ENGINE_NOPLOT);
    PlantOldResults();
    const TRunOutcome outcome = Run();
    EXPECT_TRUE(outcome.EngineCalled);
    EXPECT_EQ(outcome.Status, 0);
    EXPECT_FALSE(outcome.PlotsLoaded);
    EXPECT_EQ(m_rec.Messages, std::vector<std::string>{kCompletedText});
    EXPECT_TRUE(m_plotRead.empty());
    EXPECT_TRUE(m_grlweapWritten.empty());
    EXPECT_FALSE(fs::exists(Sibling(".qr7p")));
    EXPECT_FALSE(fs::exists(Sibling(".gwi")));
    // The report is the new one, showing the old results were removed and the engine wrote afresh.
    EXPECT_NE(ReadFile(Sibling(".qr7o")), "OLD\n");
}

TEST_F(AnalysisRunTest, FailedPlotReadWritesNoGrlweapFile)
{
    InstallEngine(FAKE_ENGINE_OK);
    // A plot read that returns false leaves the plots unloaded, and no .gwi is written after it.
    m_steps.ReadPlotData = [](const std::string&) {
        return false;
    };
    EXPECT_FALSE(Run().PlotsLoaded);
    EXPECT_TRUE(m_grlweapWritten.empty());

    // A plot read that throws: the exception's text becomes a second message after the completion
    // message.
    m_steps.ReadPlotData = [](const std::string&) -> bool {
        throw Exception("bad plot data");
    };
    m_rec.Messages.clear();
    EXPECT_FALSE(Run().PlotsLoaded);
    EXPECT_EQ(m_rec.Messages, (std::vector<std::string>{kCompletedText, "bad plot data"}));
    EXPECT_TRUE(m_grlweapWritten.empty());

    m_steps.ReadPlotData = [](const std::string&) {
        return true;
    };
    // The plot read succeeds but the .gwi write throws; the plots stay loaded and the write's text
    // is the second message.
    m_steps.WriteGrlweapFile = [](const std::string&) {
        throw Exception("disk full");
    };
    m_rec.Messages.clear();
    // Cleared first, so the check below shows the failed write set no .gwi name.
    m_data.GrlweapFileName.clear();
    EXPECT_TRUE(Run().PlotsLoaded);
    EXPECT_EQ(m_rec.Messages, (std::vector<std::string>{kCompletedText, "disk full"}));
    EXPECT_TRUE(m_data.GrlweapFileName.empty());
}

// A run removes the results of the one before it before the computation. A GRLWEAP file that
// could not then be written (here a full disk: no file beyond 2000 bytes) said "Any earlier
// file is left as it was", when the earlier one was gone. The message says what is there.
TEST_F(AnalysisRunTest, AGrlweapFailureSaysTheEarlierFileWasRemoved)
{
    InstallEngine(FAKE_ENGINE_OK);
    m_steps.WriteGrlweapFile = [](const std::string& path) {
        TGrlweapInput input;
        input.OD = 24;
        input.ID = 22.5;
        input.E = 29.0e6L;
        input.Layers = {{1, 100}};
        // Sixty profile rows make the file larger than the 2000-byte limit set below, so the write
        // fails partway.
        for (int k = 0; k < 60; ++k) {
            input.Profile.push_back({static_cast<long double>(k), 1, 2});
        }
        WriteGrlweapFile(path, input);
    };
    const std::string failed = "The GRLWEAP file \"" + Sibling(".gwi").string()
                               + "\" could not be written: the data could not be written (File "
                                 "too large). There is no file of that name.";
    // The same failure with and without a planted .gwi; only with one does the message gain the
    // sentence saying the earlier file was removed.
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "after an earlier run" : "no earlier file");
        if (earlier) {
            PlantOldResults();
        }
        m_rec.Messages.clear();
        TRunOutcome outcome;
        {
            // The size limit holds only inside this block, so it applies to the run and is lifted
            // before the checks read files.
            const TFileSizeLimit full(2000);
            outcome = Run();
        }
        EXPECT_TRUE(outcome.PlotsLoaded);
        ASSERT_EQ(m_rec.Messages.size(), 2u);
        EXPECT_EQ(m_rec.Messages[1],
                  failed
                      + (earlier ? "\nThe GRLWEAP file of the earlier run was removed before the "
                                   "computation, as a run removes every result of the one before "
                                   "it."
                                 : ""));
        EXPECT_FALSE(fs::exists(Sibling(".gwi")));
        EXPECT_NE(ReadFile(Sibling(".qr7o")), "OLD\n");
    }
}

// The results of an earlier run that cannot all be removed stop the run before the engine;
// the message says which were removed and that the rest are as they were.
TEST_F(AnalysisRunTest, ResultsThatCannotBeRemovedAreNamedWithWhatWasRemoved)
{
    InstallEngine(FAKE_ENGINE_OK);
    PlantOldResults();
    fs::remove(Sibling(".qr7p"));
    // A folder with content where the plot data belong: its removal fails with "Directory not
    // empty".
    fs::create_directories(Sibling(".qr7p") / "kept"); // a folder with content: not removed
    const TRunOutcome outcome = Run();
    EXPECT_FALSE(outcome.EngineCalled);
    ASSERT_EQ(m_rec.Messages.size(), 1u);
    // The message names the failing path and reason, then what was removed: the report, taken
    // before the plot data, while the .gwi after it stays as it was.
    EXPECT_EQ(m_rec.Messages[0],
              "The results of an earlier run could not be removed:\n" + Sibling(".qr7p").string()
                  + "\nDirectory not empty\nThe computation was not started. Removed: "
                  + Sibling(".qr7o").string() + "; the other files are left as they were.");
    EXPECT_FALSE(fs::exists(Sibling(".qr7o")));
    EXPECT_TRUE(fs::is_directory(Sibling(".qr7p") / "kept"));
    EXPECT_EQ(ReadFile(Sibling(".gwi")), "OLD\n");
}

// Every way the run stops before the engine: the message (or none), and no call.
TEST_F(AnalysisRunTest, RunStopsBeforeTheEngine)
{
    InstallEngine(FAKE_ENGINE_OK);
    struct Case
    {
        const char* name;
        // Each case changes only its own copies of the data and steps; the tables are the
        // fixture's and are reset after each case.
        std::function<void(TProgramData&, TProjectTables&, TRunSteps&)> setUp;
        std::vector<std::string> messages;
    };
    // 300 characters, so the project path passes the 255 the engine takes.
    const std::string longName(300, 'a');
    const std::vector<Case> cases = {
        {"save failed",
         [](TProgramData&, TProjectTables&, TRunSteps& s) {
             s.SaveProject = []() -> bool {
                 throw Exception("disk full");
             };
         },
         {std::string(kSaveFailedText) + "\ndisk full"}},
        {"save as cancelled",
         [](TProgramData&, TProjectTables&, TRunSteps& s) {
             // A cancelled save stops the run with no message at all.
             s.SaveProject = [] {
                 return false;
             };
         },
         {}},
        {"never saved",
         [](TProgramData& d, TProjectTables&, TRunSteps&) { d.FileName = "NewQUARN.qr7d"; },
         {}},
        {"negative outside diameter",
         [](TProgramData& d, TProjectTables&, TRunSteps&) { d.OD = -24; },
         {"warning: Outside Diameter should not be negative.\n"
          "Please check input data (Circular Pile Window)"}},
        {"modulus zero",
         [](TProgramData& d, TProjectTables&, TRunSteps&) { d.E = 0; },
         {"warning: Modulus of Elasticity should be greater than zero.\n"
          "Please check input data (Pile Material Window)"}},
        {"too many t-z depths",
         [](TProgramData& d, TProjectTables& t, TRunSteps&) {
             d.PrintExtraTz = 1;
             // 101 depths, one above the 100 the computation takes; the check applies with
             // PrintExtraTz set.
             t.TblTZDepth().SetRowCount(101);
         },
         {"warning: The project has 101 depths for extra t-z curves; the computation takes at "
          "most 100.\nPlease check input data (t-z Depths Window)"}},
        {"too many CPT points",
         [](TProgramData& d, TProjectTables&, TRunSteps&) { d.CptPointCount = 1001; },
         {"warning: The project has 1001 CPT points; the computation takes at most 1000.\n"
          "Please check input data (CPT Data Window)"}},
        {"path too long for the engine",
         [&](TProgramData& d, TProjectTables&, TRunSteps&) {
             d.FileName = (m_root / "project" / (longName + ".qr7d")).string();
         },
         {"The path of the project file is too long for the computation (at most 255 "
          "characters):\n"
          + (m_root / "project" / (longName + ".qr7d")).string()}},
        // names.dat carries each path on a line of its own: a line break in the folder or the
        // name would hand the engine other paths (the report as "OUTSIDE/v3").
        {"line feed in the folder",
         [&](TProgramData& d, TProjectTables&, TRunSteps&) {
             // A real folder whose name holds a line feed; the message shows it as "<LF>" so the
             // path reads on one line.
             fs::create_directories(m_root / "project" / "x\nOUTSIDE");
             d.FileName = (m_root / "project" / "x\nOUTSIDE" / "v3.qr7d").string();
         },
         {"The path of the project file holds a line break (<CR> or <LF> below), which the "
          "computation cannot be handed:\n"
          + (m_root / "project" / "x<LF>OUTSIDE" / "v3.qr7d").string()
          + "\nSave the project under a name and in a folder without line breaks to run it."}},
        {"carriage return in the name",
         [&](TProgramData& d, TProjectTables&, TRunSteps&) {
             d.FileName = (m_root / "project" / "v3\r.qr7d").string();
         },
         {"The path of the project file holds a line break (<CR> or <LF> below), which the "
          "computation cannot be handed:\n"
          + (m_root / "project" / "v3<CR>.qr7d").string()
          + "\nSave the project under a name and in a folder without line breaks to run it."}},
        {"names.dat cannot be written",
         [&](TProgramData&, TProjectTables&, TRunSteps&) {
             ::setenv("TMPDIR", (m_root / "tmp" / "missing").c_str(), 1);
         },
         {std::string(kNamesFailedText) + "\nThe temporary folder "
          + (m_root / "tmp" / "missing").string() + ": No such file or directory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copies, so each case starts from the fixture's valid data and recording steps.
        TProgramData data = m_data;
        TRunSteps steps = m_steps;
        c.setUp(data, m_tables, steps);
        TRecorder rec;
        TAnalysisRun run;
        const TRunOutcome outcome = run.Run(data, m_tables, m_root / "engine", steps, rec);
        EXPECT_FALSE(outcome.EngineCalled);
        EXPECT_EQ(rec.Messages, c.messages);
        // However the run stopped, no report was written, the current folder is back and no run
        // folder remains.
        EXPECT_FALSE(fs::exists(Sibling(".qr7o")));
        EXPECT_EQ(fs::current_path(), m_startFolder);
        EXPECT_TRUE(fs::is_empty(m_root / "tmp"));
        EXPECT_EQ(m_afterRuns, 0);
        // The shared tables and TMPDIR are put back so the next case sees only its own change.
        m_tables.TblTZDepth().SetRowCount(1);
        ::setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
    }
    // At the limits the run goes ahead.
    m_data.PrintExtraTz = 1;
    m_tables.TblTZDepth().SetRowCount(100);
    m_data.CptPointCount = 1000;
    EXPECT_TRUE(Run().EngineCalled);
}

TEST_F(AnalysisRunTest, RealEngineRunsTheEnglishExample)
{
    // Skipped when the source tree has no English example, since the project and its CPT file are
    // copied from there.
    const fs::path example = fs::path(QUARN_SOURCE_DIR) / "examples" / "english";
    if (!fs::exists(example / "PipeSandClay.qr7d")) {
        GTEST_SKIP() << "no example project";
    }
    fs::copy_file(example / "PipeSandClay.qr7d", m_root / "project" / "PipeSandClay.qr7d");
    fs::copy_file(example / "PipeSandClay.cpt", m_root / "project" / "PipeSandClay.cpt");
    m_data.FileName = (m_root / "project" / "PipeSandClay.qr7d").string();
    InstallEngine(QUARN_ENGINE_MODULE);
    PlantOldResults();
    const TRunOutcome outcome = Run();
    EXPECT_TRUE(outcome.EngineCalled);
    // On a nonzero status the report is printed, as it holds the engine's reason.
    EXPECT_EQ(outcome.Status, 0) << ReadFile(Sibling(".qr7o"));
    EXPECT_EQ(m_rec.Messages, std::vector<std::string>{kCompletedText});
    const std::string report = ReadFile(Sibling(".qr7o"));
    EXPECT_NE(report, "OLD\n");
    EXPECT_FALSE(report.empty());
    EXPECT_TRUE(outcome.PlotsLoaded);
    // The plot data read are the engine's new ones, not the planted "OLD\n", and not empty.
    EXPECT_NE(m_plotText, "OLD\n");
    EXPECT_FALSE(m_plotText.empty());
}

} // namespace

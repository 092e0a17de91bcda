#include "AnalysisRun.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "CptSideFile.h"
#include "EngineConsole.h"
#include "ProjectFile.h"
#include "ProjectLock.h"
#include "ProjectTables.h"
#include "TProgramData.h"
#include "grid/TGridTable.h"
#include "support/TDynamicLibrary.h"
#include "support/TWordReader.h"
#include "text/SystemReason.h"

namespace fs = std::filesystem;

namespace {

using TEngineEntry = std::int32_t (*)(std::int32_t);

fs::path WithExtension(const fs::path& path, const char* extension)
{
    fs::path result = path;
    result.replace_extension(extension);
    return result;
}

// The temporary folder as the system names it (TMPDIR, else the next of its variables that is
// set, else /tmp), for a message: an empty name is shown as such.
std::string TemporaryFolderName()
{
    for (const char* variable : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        if (const char* value = std::getenv(variable)) {
            return *value == '\0' ? std::string("\"\" (an empty name)") : std::string(value);
        }
    }
    return "/tmp";
}

// A private folder for names.dat, removed with its content when the run ends.
class TRunFolder
{
public:
    TRunFolder()
    {
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        if (ec) {
            m_failure = "The temporary folder " + TemporaryFolderName() + ": " + ec.message();
            return;
        }
        // Named by the process, so a folder left by a killed run can be told apart.
        std::string pattern =
            (base / (std::string(kRunFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX"))
                .string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) != nullptr) {
            m_path = buffer.data();
        } else {
            m_failure = "The temporary folder " + base.string() + ": " + SystemReason(errno);
        }
    }
    ~TRunFolder()
    {
        if (!m_path.empty()) {
            std::error_code ec;
            fs::remove_all(m_path, ec);
        }
    }
    TRunFolder(const TRunFolder&) = delete;
    TRunFolder& operator=(const TRunFolder&) = delete;

    const fs::path& Path() const { return m_path; }
    // Why no folder was made: the folder it was to be made in and the system's reason.
    const std::string& Failure() const { return m_failure; }

private:
    fs::path m_path;
    std::string m_failure;
};

// Makes a folder the current one and puts the previous one back when it ends.
class TCurrentFolder
{
public:
    explicit TCurrentFolder(const fs::path& folder)
        : m_folder(folder)
    {
        m_previous = fs::current_path(m_error);
        if (!m_error) {
            fs::current_path(folder, m_error);
        }
    }
    ~TCurrentFolder()
    {
        if (!m_error) {
            std::error_code ec;
            fs::current_path(m_previous, ec);
        }
    }
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

    bool Ok() const { return !m_error; }
    // The folder that could not be made current, or the current one when it could not be
    // told, and the system's reason.
    std::string Failure() const
    {
        return (m_previous.empty() ? std::string("the current folder") : m_folder.string()) + ": "
               + m_error.message();
    }

private:
    fs::path m_folder;
    fs::path m_previous;
    std::error_code m_error;
};

// Writes names.dat; the file and the system's reason when it fails.
std::optional<std::string> WriteNamesFile(const fs::path& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int error = fd < 0 ? errno : 0;
    for (std::size_t written = 0; error == 0 && written < text.size();) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno != EINTR) {
            error = errno;
        }
        written += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    if (fd >= 0 && ::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        return path.string() + ": " + SystemReason(error);
    }
    return std::nullopt;
}

// The CPT depths as the save wrote them for the engine; none when the side file can't be
// read (the engine then says so itself).
std::vector<long double> SavedCptDepths(const std::string& projectFileName)
{
    std::vector<long double> depths;
    try {
        for (const TCptSidePoint& point :
             ReadCptSideFile(CptSideFileName(projectFileName)).Points) {
            depths.push_back(point.Depth);
        }
    } catch (const EInOutError&) {
        depths.clear();
    }
    return depths;
}

// The engine takes each path of names.dat as one line, up to its LF and without a CR before
// it: a path holding either would reach it cut, or as two paths.
bool HoldsLineBreak(const std::string& path)
{
    return path.find_first_of("\r\n") != std::string::npos;
}

// A path for a message, its line breaks shown as what they are.
std::string ShownPath(const std::string& path)
{
    std::string shown;
    for (const char c : path) {
        shown += c == '\r'   ? std::string("<CR>")
                 : c == '\n' ? std::string("<LF>")
                             : std::string(1, c);
    }
    return shown;
}

// 1. The project locked and saved; a failed save stops the run, since the engine would read
// the old file. The lock is held for the whole run, save included: a second window or
// quarn-run on it is refused before anything is written, and none truncates the other's files.
bool LockedAndSaved(TProgramData& data,
                    const TRunSteps& steps,
                    TRunReporter& reporter,
                    TProjectLock& lock)
{
    if (data.FileName != kNewProjectFileName && !lock.Acquire(data.FileName)) {
        reporter.Information(lock.Message());
        return false;
    }
    try {
        if (steps.SaveProject && !steps.SaveProject()) {
            return false;
        }
    } catch (const std::exception& e) {
        const std::string detail = e.what();
        reporter.Information(detail.empty() ? std::string(kSaveFailedText)
                                            : std::string(kSaveFailedText) + "\n" + detail);
        return false;
    }
    if (data.FileName == kNewProjectFileName) {
        return false;
    }
    // A Save As gave the project another name: that one is locked from here on.
    if (!lock.Acquire(data.FileName)) {
        reporter.Information(lock.Message());
        return false;
    }
    return true;
}

// 2. Input checks, then values the engine refuses, then what it has room for.
bool InputAccepted(const TProgramData& data, const TProjectTables& tables, TRunReporter& reporter)
{
    if (!ValidateInput(data, tables.D(), reporter)) {
        return false;
    }
    const std::vector<std::string> negative =
        NegativeInputMessages(data, tables.D(), SavedCptDepths(data.FileName));
    for (const std::string& message : negative) {
        reporter.Warning(message);
    }
    if (!negative.empty()) {
        return false;
    }
    if (const auto message = EngineLimitMessage(data, tables)) {
        reporter.Warning(*message);
        return false;
    }
    return true;
}

// 4. The engine loaded afresh into `library`; a module without the entry is a failed load,
// named with the loader's reason, and leaves `library` empty.
TEngineEntry LoadEngine(std::unique_ptr<TDynamicLibrary>& library,
                        const fs::path& engineFolder,
                        TRunReporter& reporter)
{
    library = std::make_unique<TDynamicLibrary>();
    TEngineEntry entry = nullptr;
    const std::string modulePath = (engineFolder / kEngineModuleName).string();
    std::string reason;
    try {
        library->SetLibraryName(modulePath);
        library->Open();
        if (library->IsOpen()) {
            entry = reinterpret_cast<TEngineEntry>(library->GetProcAddress(kEngineEntryName));
            if (entry == nullptr) {
                reason = std::string("the module does not export ") + kEngineEntryName;
            }
        }
    } catch (const EDLLError& e) {
        entry = nullptr;
        reason = e.Message();
    }
    if (entry == nullptr) {
        if (!library->LastError().empty()) {
            reason = library->LastError();
            // The loader's text starts with the path itself.
            if (reason.rfind(modulePath + ": ", 0) == 0) {
                reason.erase(0, modulePath.size() + 2);
            }
        }
        library.reset();
        reporter.Information(std::string(kInitializeFailedText) + "\n" + modulePath + ": "
                             + (reason.empty() ? std::string("it could not be loaded") : reason));
    }
    return entry;
}

// 5. The call, with the run folder current so the engine finds names.dat, and the engine
// unloaded after it, which drops every trace of its state before the next run. False when the
// folder could not be made current (said): the engine was not called.
bool CallEngine(TEngineEntry entry,
                std::unique_ptr<TDynamicLibrary>& library,
                const fs::path& runFolder,
                TRunOutcome& outcome,
                TRunReporter& reporter)
{
    {
        TCurrentFolder current(runFolder);
        if (!current.Ok()) {
            library.reset();
            reporter.Information(std::string(kNamesFailedText) + "\n" + current.Failure());
            return false;
        }
        reporter.BeginBusy();
        TEngineConsole console;
        outcome.Status = entry(kEngineArgument);
        outcome.Console = console.Finish();
        reporter.EndBusy();
    }
    outcome.EngineCalled = true;
    library.reset();
    return true;
}

// 6. The plot data read into the result graphs and the GRLWEAP file written.
void ReadResults(TProgramData& data,
                 const TRunFiles& files,
                 bool earlierGrlweap,
                 const TRunSteps& steps,
                 TRunOutcome& outcome,
                 TRunReporter& reporter)
{
    std::error_code ec;
    if (fs::exists(files.PlotData, ec) && steps.ReadPlotData) {
        try {
            outcome.PlotsLoaded = steps.ReadPlotData(files.PlotData.string());
        } catch (const std::exception& e) {
            reporter.Information(e.what());
            outcome.PlotsLoaded = false;
        }
    }
    if (outcome.PlotsLoaded && steps.WriteGrlweapFile) {
        try {
            steps.WriteGrlweapFile(files.Grlweap.string());
            data.GrlweapFileName = files.Grlweap.string();
        } catch (const std::exception& e) {
            reporter.Information(e.what()
                                 + std::string(earlierGrlweap ? kEarlierGrlweapRemovedText : ""));
        }
    }
}

} // namespace

TRunFiles RunFilesFor(const std::string& projectFileName)
{
    std::error_code ec;
    fs::path project = fs::absolute(fs::path(projectFileName), ec);
    if (ec) {
        project = projectFileName;
    }
    project = project.lexically_normal();
    TRunFiles files;
    files.Project = project;
    files.Report = WithExtension(project, ".qr7o");
    files.PlotData = WithExtension(project, ".qr7p");
    files.Cpt = WithExtension(project, ".cpt");
    files.Grlweap = WithExtension(project, ".gwi");
    return files;
}

std::string NamesFileText(const TRunFiles& files)
{
    std::string text = std::string(kVersionText) + "\r\n";
    for (const fs::path* path : {&files.Project, &files.Report, &files.PlotData, &files.Cpt}) {
        text += path->string() + "\r\n";
    }
    return text;
}

std::optional<std::string> EngineLimitMessage(const TProgramData& data,
                                              const TProjectTables& tables)
{
    if (data.PrintExtraTz == 1 && tables.TblTZDepth().RowCount() > kEngineMaxTzDepths) {
        return "The project has " + std::to_string(tables.TblTZDepth().RowCount())
               + " depths for extra t-z curves; the computation takes at most "
               + std::to_string(kEngineMaxTzDepths)
               + ".\nPlease check input data (t-z Depths Window)";
    }
    if (data.CptPointCount > kEngineMaxCptPoints) {
        return "The project has " + std::to_string(data.CptPointCount)
               + " CPT points; the computation takes at most " + std::to_string(kEngineMaxCptPoints)
               + ".\nPlease check input data (CPT Data Window)";
    }
    return std::nullopt;
}

std::string CompletionMessage(const TRunOutcome& outcome)
{
    if (outcome.Status == 0) {
        return kCompletedText;
    }
    // The engine's own reason when it gave one on its console (a file it could not write or
    // read); otherwise the report holds it.
    std::string reasons;
    for (const std::string& line : EngineErrorLines(outcome.Console)) {
        reasons += "\n" + line;
    }
    return std::string(kCompletedText) + "\n"
           + (reasons.empty() ? kStoppedText : reasons.substr(1));
}

TAnalysisRun::TAnalysisRun() = default;
TAnalysisRun::~TAnalysisRun() = default;

bool TAnalysisRun::PrepareFiles(const TRunFiles& files, TRunReporter& reporter)
{
    const std::pair<const fs::path*, const char*> named[] = {{&files.Project, "project file"},
                                                             {&files.Report, "report"},
                                                             {&files.PlotData, "plot-data file"},
                                                             {&files.Cpt, "CPT side file"}};
    for (const auto& [path, what] : named) {
        if (HoldsLineBreak(path->string())) {
            reporter.Information("The path of the " + std::string(what)
                                 + " holds a line break (<CR> or <LF> below), which the "
                                   "computation cannot be handed:\n"
                                 + ShownPath(path->string())
                                 + "\nSave the project under a name and in a folder without line "
                                   "breaks to run it.");
            return false;
        }
    }
    for (const fs::path* path : {&files.Project, &files.Report, &files.PlotData, &files.Cpt}) {
        if (path->string().size() > kEngineMaxPathLength) {
            reporter.Information("The path of the project file is too long for the computation "
                                 "(at most "
                                 + std::to_string(kEngineMaxPathLength) + " characters):\n"
                                 + path->string());
            return false;
        }
    }
    std::string removed;
    for (const fs::path* path : {&files.Report, &files.PlotData, &files.Grlweap}) {
        std::error_code ec;
        if (fs::remove(*path, ec)) {
            removed += (removed.empty() ? "" : ", ") + path->string();
        }
        if (ec) {
            // What the folder holds now: the results removed before this one, the rest as
            // they were.
            reporter.Information("The results of an earlier run could not be removed:\n"
                                 + path->string() + "\n" + ec.message()
                                 + "\nThe computation was not started. "
                                 + (removed.empty() ? std::string("No file was removed.")
                                                    : "Removed: " + removed
                                                          + "; the other files are left as "
                                                            "they were."));
            return false;
        }
    }
    return true;
}

TRunOutcome TAnalysisRun::Run(TProgramData& data,
                              const TProjectTables& tables,
                              const fs::path& engineFolder,
                              const TRunSteps& steps,
                              TRunReporter& reporter)
{
    TRunOutcome outcome;
    if (m_library != nullptr) {
        reporter.Information(kReinitializeText);
        return outcome;
    }
    TProjectLock lock;
    if (!LockedAndSaved(data, steps, reporter, lock) || !InputAccepted(data, tables, reporter)) {
        return outcome;
    }

    // 3. names.dat in a private folder; old results removed. The folder comes first: a
    // temporary folder that cannot take it stops the run with every file as it was.
    const TRunFiles files = RunFilesFor(data.FileName);
    TRunFolder folder;
    if (folder.Path().empty()) {
        reporter.Information(std::string(kNamesFailedText) + "\n" + folder.Failure());
        return outcome;
    }
    std::error_code grlweapEc;
    const bool earlierGrlweap = fs::exists(fs::symlink_status(files.Grlweap, grlweapEc));
    if (!PrepareFiles(files, reporter)) {
        return outcome;
    }
    data.GrlweapFileName.clear(); // removed with the other results of the last run
    if (const auto failure = WriteNamesFile(folder.Path() / "names.dat", NamesFileText(files))) {
        reporter.Information(std::string(kNamesFailedText) + "\n" + *failure);
        return outcome;
    }

    const TEngineEntry entry = LoadEngine(m_library, engineFolder, reporter);
    if (entry == nullptr) {
        return outcome;
    }
    if (!CallEngine(entry, m_library, folder.Path(), outcome, reporter)) {
        return outcome;
    }
    reporter.Information(CompletionMessage(outcome));
    ReadResults(data, files, earlierGrlweap, steps, outcome, reporter);
    if (steps.AfterRun) {
        steps.AfterRun();
    }
    return outcome;
}

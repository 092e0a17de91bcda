// The installation as a user makes it: cmake --install into a fresh prefix, then the installed
// quarn-run runs a copy of the English example, and the installed program starts on it, each
// taking the engine module and the help pages from the prefix, never from the build.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "AnalysisRun.h"
#include "TestFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = QUARN_SOURCE_DIR;
const fs::path kExampleFolder = kSource / "examples" / "english";
constexpr const char* kBanner = "* COMPUTATION RESULT *";
// How long the program may take to show its window; it stands for "never", not for speed.
constexpr auto kStartLimit = std::chrono::seconds(120);

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

struct TProcessResult
{
    int exitCode = -1;
    std::string output; // standard output and standard error together
};

// A program started with its output to a pipe read here.
struct TChild
{
    pid_t pid = -1;
    int output = -1;
};

// Starts a program (a path and its arguments) in this process's environment with the extra
// settings ("NAME=value") over it.
TChild Start(const std::vector<std::string>& command, const std::vector<std::string>& settings)
{
    // Everything the child needs is made before it is forked.
    std::vector<std::string> environment = settings;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const std::string& setting : settings) {
            replaced = replaced || setting.rfind(name, 0) == 0;
        }
        if (!replaced) {
            environment.push_back(text);
        }
    }
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& setting : environment) {
        envp.push_back(const_cast<char*>(setting.c_str()));
    }
    envp.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) {
        return {};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    return {pid, out[0]};
}

int Wait(const TChild& child)
{
    ::close(child.output);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program to its end.
TProcessResult RunToEnd(const std::vector<std::string>& command,
                        const std::vector<std::string>& settings = {})
{
    TProcessResult result;
    const TChild child = Start(command, settings);
    if (child.pid < 0) {
        return result;
    }
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(child.output, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) {
            result.output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    result.exitCode = Wait(child);
    return result;
}

// Starts a program and reads what it says until a whole line starts with `until` (or it ends,
// or the limit passes), then ends it.
TProcessResult RunUntilLine(const std::vector<std::string>& command,
                            const std::vector<std::string>& settings,
                            const std::string& until)
{
    TProcessResult result;
    const TChild child = Start(command, settings);
    if (child.pid < 0) {
        return result;
    }
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{child.output, POLLIN, 0};
        if (::poll(&ready, 1, 200) <= 0) {
            continue;
        }
        char buffer[4096];
        const ssize_t n = ::read(child.output, buffer, sizeof buffer);
        if (n == 0) {
            break; // it ended by itself
        }
        if (n > 0) {
            result.output.append(buffer, static_cast<std::size_t>(n));
            // A line is whole once its line break has come.
            for (const std::string& line : Lines(result.output)) {
                seen = seen || (line.rfind(until, 0) == 0 && result.output.back() == '\n');
            }
        }
    }
    ::kill(child.pid, SIGTERM);
    result.exitCode = Wait(child);
    return result;
}

// Every file under a folder, by its path relative to it.
std::set<std::string> FilesUnder(const fs::path& folder)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files.insert(fs::relative(entry.path(), folder).string());
        }
    }
    return files;
}

TEST(Install, PutsEachPartInItsPlaceAndRunsFromThere)
{
    TTestFolder folder("install");
    const fs::path prefix = folder.Path() / "prefix";
    const TProcessResult install =
        RunToEnd({QUARN_CMAKE_COMMAND, "--install", QUARN_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.exitCode, 0) << install.output;

    // The usual places; nothing beside the programs but the programs.
    const fs::path engine = prefix / "lib" / "quarn2015" / kEngineModuleName;
    const fs::path help = prefix / "share" / "quarn2015" / "help";
    std::set<std::string> programs = {"quarn-run"};
    if (QUARN_PROGRAM_BUILT) {
        programs.insert("WINQUARN2015");
    }
    ASSERT_TRUE(fs::is_directory(prefix / "bin")) << install.output;
    EXPECT_EQ(FilesUnder(prefix / "bin"), programs);
    for (const std::string& program : programs) {
        EXPECT_EQ(::access((prefix / "bin" / program).c_str(), X_OK), 0) << program;
    }
    EXPECT_TRUE(fs::is_regular_file(engine));
    if (QUARN_PROGRAM_BUILT) {
        const fs::path sourceHelp = kSource / "resources" / "help";
        EXPECT_EQ(FilesUnder(help), FilesUnder(sourceHelp));
        for (const std::string& page : FilesUnder(sourceHelp)) {
            EXPECT_EQ(ReadAll(help / page), ReadAll(sourceHelp / page)) << page;
        }
        // The icon under the entry's name, the same picture the windows show.
        const fs::path icon =
            prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / "quarn2015.svg";
        EXPECT_EQ(ReadAll(icon), ReadAll(kSource / "resources" / "desktop" / "quarn2015.svg"));
        const std::string entry = ReadAll(prefix / "share" / "applications" / "quarn2015.desktop");
        const std::vector<std::string> lines = Lines(entry);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), "[Desktop Entry]");
        for (const std::string& line :
             {std::string("Type=Application"),
              std::string("Name=Quarn 2015"),
              "Exec=\"" + (prefix / "bin" / "WINQUARN2015").string() + "\" %f",
              std::string("Icon=quarn2015"),
              std::string("Terminal=false")}) {
            EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line << "\n" << entry;
        }
    }

    // The installed runner on a copy of the English example.
    const fs::path project = folder.Path() / "work" / "PipeSandClay.qr7d";
    fs::create_directories(project.parent_path());
    for (const char* name : {"PipeSandClay.qr7d", "PipeSandClay.cpt"}) {
        fs::copy_file(kExampleFolder / name, project.parent_path() / name);
    }
    // Its own temporary folder, so it clears nothing of other tests' runs.
    const fs::path temporary = folder.Path() / "tmp";
    fs::create_directories(temporary);
    const std::vector<std::string> environment = {"TMPDIR=" + temporary.string()};
    const TProcessResult run =
        RunToEnd({(prefix / "bin" / "quarn-run").string(), project.string()}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Contains(ReadAll(folder.Path() / "work" / "PipeSandClay.qr7o"), kBanner));

    if (QUARN_PROGRAM_BUILT) {
        // The installed program on the same project, offscreen, until its window is up.
        fs::create_directories(folder.Path() / "config");
        std::vector<std::string> programEnvironment = environment;
        programEnvironment.insert(programEnvironment.end(),
                                  {"QT_QPA_PLATFORM=offscreen",
                                   "QT_LOGGING_RULES=quarn.start.info=true",
                                   "QT_MESSAGE_PATTERN=%{category}: %{message}",
                                   "XDG_CONFIG_HOME=" + (folder.Path() / "config").string()});
        const TProcessResult shown =
            RunUntilLine({(prefix / "bin" / "WINQUARN2015").string(), project.string()},
                         programEnvironment,
                         "quarn.start: shown:");
        const std::vector<std::string> said = Lines(shown.output);
        for (const std::string& line :
             {"quarn.start: engine module: " + engine.string(),
              "quarn.start: help pages: " + help.string(),
              std::string("quarn.start: shown: QUARN 2015.7.2 - Offshore - PipeSandClay.qr7d")}) {
            EXPECT_EQ(std::count(said.begin(), said.end(), line), 1) << line << "\n"
                                                                     << shown.output;
        }
    }

    // Its engine is the prefix's: without it the run stops, naming it.
    fs::rename(engine, folder.Path() / "moved.so");
    const TProcessResult without =
        RunToEnd({(prefix / "bin" / "quarn-run").string(), project.string()}, environment);
    EXPECT_EQ(without.exitCode, 2) << without.output;
    EXPECT_TRUE(Contains(without.output, kInitializeFailedText)) << without.output;
    EXPECT_TRUE(Contains(without.output, engine.string())) << without.output;
}

} // namespace

#include "ProgramFolder.h"

#include <system_error>

#include "AnalysisRun.h"

namespace fs = std::filesystem;

// The installation's folders relative to that of its programs, from the install rules
// (cmake/Install.cmake).
#if !defined(QUARN_INSTALLED_ENGINE_FOLDER) || !defined(QUARN_INSTALLED_HELP_FOLDER)
#error "the build names the installation's engine and help folders"
#endif

namespace {

constexpr const char* kHelpFolderName = "help";

bool IsFolder(const fs::path& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

// The build's place beside the program when `beside` is there; else the installation's, when
// it has that folder; else the build's, which the messages then name.
fs::path BesideOrInstalled(const fs::path& programFolder,
                           const fs::path& beside,
                           bool found,
                           const char* installed)
{
    if (found) {
        return beside;
    }
    const fs::path inInstallation = (programFolder / installed).lexically_normal();
    return IsFolder(inInstallation) ? inInstallation : beside;
}

} // namespace

fs::path ProgramFolder()
{
    // The link names the program file itself, whatever folder or name it was started by.
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) {
        return {};
    }
    return self.parent_path();
}

fs::path EngineFolderOf(const fs::path& programFolder)
{
    if (programFolder.empty()) {
        return {};
    }
    std::error_code ec;
    const bool found = fs::is_regular_file(programFolder / kEngineModuleName, ec);
    return BesideOrInstalled(programFolder, programFolder, found, QUARN_INSTALLED_ENGINE_FOLDER);
}

fs::path HelpFolderOf(const fs::path& programFolder)
{
    if (programFolder.empty()) {
        return {};
    }
    const fs::path beside = programFolder / kHelpFolderName;
    return BesideOrInstalled(programFolder, beside, IsFolder(beside), QUARN_INSTALLED_HELP_FOLDER);
}

#include "ProjectPaths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "GrlweapFile.h"
#include "SafeFile.h"
#include "text/PlainFileOpen.h"
#include "text/SystemReason.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return static_cast<char>(std::tolower(c));
    });
    return text;
}

} // namespace

std::string ExtensionOf(const std::string& path)
{
    return Lower(fs::path(path).extension().string());
}

std::string WithExtension(const std::string& path, const char* extension)
{
    return fs::path(path).replace_extension(extension).string();
}

bool FileExists(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

std::string ProjectPath(const std::string& path)
{
    if (path.empty()) {
        return path;
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path), ec);
    if (ec) {
        // No current folder to start from: the path as given, tidied.
        return fs::path(path).lexically_normal().string();
    }
    const fs::path folder = fs::weakly_canonical(absolute.parent_path(), ec);
    if (ec) {
        return absolute.lexically_normal().string();
    }
    return (folder / absolute.filename()).string();
}

std::string DisplayName(const std::string& path)
{
    std::string name = fs::path(path).filename().string();
    if (ExtensionOf(name) == ".qr7") {
        name = fs::path(name).stem().string();
    }
    if (name.size() > 1) {
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    }
    return name;
}

std::optional<ProjectLayout> LayoutOpenedByName(const std::string& path)
{
    // Any other name would be read in the current layout by the file's own rule; by name alone
    // the program opens only the two extensions it writes and knows.
    if (ExtensionOf(path) == kProjectExtension) {
        return ProjectLayout::Qr7d;
    }
    if (LayoutForFileName(path) == ProjectLayout::Qr6d) {
        return ProjectLayout::Qr6d;
    }
    return std::nullopt;
}

ProjectLayout LayoutOfFilter(int filterIndex)
{
    switch (filterIndex) {
    case 2:
        return ProjectLayout::Qr6d;
    case 3:
    case 4:
        return ProjectLayout::Qrd;
    default:
        return ProjectLayout::Qr7d;
    }
}

std::array<std::string, 3> ResultFilesOf(const std::string& projectFile)
{
    return {WithExtension(projectFile, kReportExtension),
            WithExtension(projectFile, kPlotDataExtension),
            GrlweapFileNameFor(projectFile)};
}

std::string CopyWhole(const std::string& from, const std::string& to, ELinkRule links)
{
    // Through the one safe writer, so the copy is flushed before it replaces the target, a
    // link stays a link, and a copy cut short by a kill leaves a temporary file that the
    // program recognises as its own and removes. Read and written here, so a failure gives
    // the system's own reason ("No space left on device"), where the library's copy gave
    // "Input/output error".
    // Only a plain file is copied: a FIFO put at the name would read as empty, and the copy
    // of nothing would replace the target.
    const PlainFileOpen::TOpened opened = PlainFileOpen::Open(from);
    if (!opened.notPlain.empty()) {
        return "it is " + opened.notPlain + ", not a plain file";
    }
    if (opened.fd < 0) {
        return SystemReason(opened.error);
    }
    const int source = opened.fd;
    std::string reason;
    try {
        TSafeFile file(to, links);
        std::vector<char> buffer(1 << 17);
        for (;;) {
            const ssize_t n = ::read(source, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                reason = "the file could not be read (" + SystemReason(errno) + ")";
                break;
            }
            if (n == 0) {
                file.Commit();
                break;
            }
            file.Write(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        }
    } catch (const ESafeFileError& e) {
        reason = e.Reason();
    }
    ::close(source);
    return reason;
}

#include "InputFile.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "text/PlainFileOpen.h"

namespace {

std::string ErrnoText(int error)
{
    return std::error_code(error, std::generic_category()).message();
}

[[noreturn]] void RefuseKind(const std::string& fileName, const std::string& kind)
{
    throw EInOutError("Cannot open file \"" + fileName + "\": it is " + kind
                      + ", not a plain file.");
}

class TDescriptor
{
public:
    explicit TDescriptor(int fd)
        : m_fd(fd)
    {}
    ~TDescriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::string NotPlainFileReason(const std::string& path)
{
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? "it does not exist" : ErrnoText(errno);
    }
    const std::string kind = PlainFileOpen::NotPlainKind(info.st_mode);
    return kind.empty() ? std::string() : "it is " + kind + ", not a plain file";
}

TWordReader ReadInputFile(const std::string& fileName, std::size_t lines)
{
    const PlainFileOpen::TOpened opened = PlainFileOpen::Open(fileName);
    if (opened.openFailed) {
        throw EInOutError("Cannot open file \"" + fileName + "\": " + ErrnoText(opened.error));
    }
    if (!opened.notPlain.empty()) {
        RefuseKind(fileName, opened.notPlain);
    }
    if (opened.fd < 0) {
        throw EInOutError("Cannot read file \"" + fileName + "\": " + ErrnoText(opened.error));
    }
    const TDescriptor file(opened.fd);
    std::string content;
    if (lines == std::numeric_limits<std::size_t>::max() && opened.size > 0
        && static_cast<std::uintmax_t>(opened.size) <= TWordReader::kMaxFileSize) {
        content.reserve(static_cast<std::size_t>(opened.size));
    }
    std::size_t lineEnds = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw EInOutError("Cannot read file \"" + fileName + "\": " + ErrnoText(errno));
        }
        if (got == 0) {
            break;
        }
        const std::string_view piece(buffer, static_cast<std::size_t>(got));
        // Only the lines asked for are kept: the rest of the file is never read.
        std::size_t keep = piece.size();
        for (std::size_t i = 0; i < piece.size(); ++i) {
            if (piece[i] == '\n' && ++lineEnds == lines) {
                keep = i + 1;
                break;
            }
        }
        if (content.size() + keep > TWordReader::kMaxFileSize) {
            throw EInOutError("Cannot read file \"" + fileName + "\": it is larger than 64 MiB.");
        }
        content.append(piece.substr(0, keep));
        if (lineEnds == lines) {
            break;
        }
    }
    return TWordReader::FromText(content, fileName);
}

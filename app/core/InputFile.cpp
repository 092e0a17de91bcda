/*
 * Opens an input file, refuses anything that is not a plain file, and reads it into memory for a
 * TWordReader. It reads either the whole file or only its first lines, and stops once the content
 * passes TWordReader::kMaxFileSize. Every failure raises EInOutError naming the file. The
 * descriptor is owned by TDescriptor, so it is closed even when a read throws.
 */
#include "InputFile.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "text/PlainFileOpen.h"
#include "text/SystemReason.h"

namespace {

[[noreturn]] void RefuseKind(const std::string& fileName, const std::string& kind)
{
    throw EInOutError("Cannot open file \"" + fileName + "\": it is " + kind
                      + ", not a plain file.");
}

// Closes the descriptor when it leaves scope. Copying is deleted so the same descriptor can never
// be closed twice.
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

[[noreturn]] void RefuseSize(const std::string& fileName)
{
    throw EInOutError("Cannot read file \"" + fileName + "\": it is larger than 64 MiB.");
}

// Reads on after an interruption; a failure raises EInOutError naming the file.
std::size_t ReadSome(int fd, char* into, std::size_t room, const std::string& fileName)
{
    // A read interrupted by a signal (EINTR) is retried. A return of 0 means end of file.
    for (;;) {
        const ssize_t got = ::read(fd, into, room);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            throw EInOutError("Cannot read file \"" + fileName + "\": " + SystemReason(errno));
        }
    }
}

// The whole file, read straight into the text the word reader keeps: room for the size it had
// when opened and a byte more, so that its end is seen at once; a file that grows meanwhile is
// read on to its end, or to the limit.
std::string ReadWhole(int fd, off_t size, const std::string& fileName)
{
    constexpr std::size_t kLimit = TWordReader::kMaxFileSize;
    std::string content;
    // When the size is unknown, zero or over the limit, the buffer starts at 64 KiB and grows as
    // it fills. A 1000-byte file gets 1001 bytes, so the read after its 1000 bytes returns 0 and
    // no regrowth is needed.
    content.resize(size > 0 && static_cast<std::uintmax_t>(size) <= kLimit
                       ? static_cast<std::size_t>(size) + 1
                       : 65536);
    std::size_t filled = 0;
    for (;;) {
        if (filled == content.size()) {
            // The buffer stops growing at limit + 1 bytes. Filling it completely therefore means
            // the file holds more than the limit, and it is refused.
            if (filled > kLimit) {
                RefuseSize(fileName);
            }
            content.resize(std::min(content.size() * 2, kLimit + 1));
        }
        const std::size_t got =
            ReadSome(fd, content.data() + filled, content.size() - filled, fileName);
        if (got == 0) {
            break;
        }
        filled += got;
    }
    content.resize(filled);
    return content;
}

// The first `lines` lines only: the rest of the file is never read.
std::string ReadLines(int fd, std::size_t lines, const std::string& fileName)
{
    std::string content;
    std::size_t lineEnds = 0;
    char buffer[65536];
    for (;;) {
        const std::size_t got = ReadSome(fd, buffer, sizeof buffer, fileName);
        if (got == 0) {
            break;
        }
        const std::string_view piece(buffer, got);
        std::size_t keep = piece.size();
        for (std::size_t i = 0; i < piece.size(); ++i) {
            // The content is cut just after the newline that ends the wanted line, and the rest of
            // the chunk is dropped.
            if (piece[i] == '\n' && ++lineEnds == lines) {
                keep = i + 1;
                break;
            }
        }
        // The size limit is checked before appending, so the kept text never exceeds kMaxFileSize.
        if (content.size() + keep > TWordReader::kMaxFileSize) {
            RefuseSize(fileName);
        }
        content.append(piece.substr(0, keep));
        if (lineEnds == lines) {
            break;
        }
    }
    return content;
}

} // namespace

std::string NotPlainFileReason(const std::string& path)
{
    struct stat info = {};
    // stat follows symbolic links, so a link to a plain file counts as plain. A missing path gets
    // its own wording, and other stat errors give the system reason.
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? "it does not exist" : SystemReason(errno);
    }
    const std::string kind = PlainFileOpen::NotPlainKind(info.st_mode);
    // An empty string means the path is a plain file.
    return kind.empty() ? std::string() : "it is " + kind + ", not a plain file";
}

TWordReader ReadInputFile(const std::string& fileName, std::size_t lines)
{
    const PlainFileOpen::TOpened opened = PlainFileOpen::Open(fileName);
    // The checks run in order: the open failure first, then a non-plain kind, then a missing
    // descriptor, each with its own message.
    if (opened.openFailed) {
        throw EInOutError("Cannot open file \"" + fileName + "\": " + SystemReason(opened.error));
    }
    if (!opened.notPlain.empty()) {
        RefuseKind(fileName, opened.notPlain);
    }
    if (opened.fd < 0) {
        throw EInOutError("Cannot read file \"" + fileName + "\": " + SystemReason(opened.error));
    }
    const TDescriptor file(opened.fd);
    // The maximum size_t value asks for the whole file; any other count reads only that many
    // lines.
    std::string content = lines == std::numeric_limits<std::size_t>::max()
                              ? ReadWhole(file.Get(), opened.size, fileName)
                              : ReadLines(file.Get(), lines, fileName);
    return TWordReader::FromOwnedText(std::move(content), fileName);
}

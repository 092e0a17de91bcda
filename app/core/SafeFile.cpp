/*
 * Replaces a file by writing a temporary file beside its target and renaming it over the target,
 * so the target never holds a partial write. TSafeFile creates the temporary file in the target's
 * folder. Write appends to it, Flush reopens it by name, copies the old file's owner and mode,
 * syncs and closes it, and Commit renames it and can sync the folder. The destructor removes the
 * temporary file unless Commit succeeded. Name helpers shorten long file names with a hash so that
 * a suffix still fits the folder's name limit.
 */
#include "SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/SystemReason.h"

namespace fs = std::filesystem;

namespace {

// As many links as the system follows itself.
constexpr int kMaxLinks = 40;

} // namespace

// Follows at most kMaxLinks links. A relative link target is resolved against the link's own
// folder, e.g. /a/p pointing to ../q gives /a/../q. Returns the last path reached on the first
// non-link or error, or after the last hop.
std::string LinkTarget(const std::string& path)
{
    fs::path current(path);
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(current, ec) || ec) {
            return current.string();
        }
        const fs::path next = fs::read_symlink(current, ec);
        if (ec) {
            return current.string();
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return current.string();
}

namespace {

mode_t NewFileMode()
{
    // umask can only be read by setting it, so the old mask is put back at once. For example, a
    // mask of 022 gives mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes the rename itself durable. Best effort: the file is in place already, and some file
// systems cannot flush a folder.
void SyncFolder(const std::string& file)
{
    // A bare file name has an empty parent, which means the current folder.
    const std::string folder = fs::path(file).parent_path().string();
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::size_t LongestFileName(const std::string& folder)
{
    // Falls back to 255 when pathconf fails or reports no limit.
    const long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

// For example, with longest 255 and room 40, a 300-byte name keeps min(200, 255 - 40 - 17) = 198
// bytes. Adding "-" and 16 hex digits gives 215 bytes, which leaves exactly 40 bytes of room. When
// longest leaves no space for the hash, one byte is kept.
std::string ShortenedName(const std::string& name, std::size_t room, std::size_t longest)
{
    if (name.size() + room <= longest) {
        return name;
    }
    constexpr std::size_t kHashRoom = 17; // "-" and 16 hexadecimal digits
    constexpr std::size_t kLongestKept = 200;
    std::size_t keep =
        longest > room + kHashRoom ? std::min(kLongestKept, longest - room - kHashRoom) : 1;
    // Never inside a character of several bytes: the cut name is still a name to show.
    while (keep > 0 && keep < name.size()
           && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) {
        // Steps back over UTF-8 continuation bytes (10xxxxxx), so the cut falls at the start of a
        // character.
        --keep;
    }
    char hex[17];
    // The hash covers the whole name, so long names that share their first keep bytes still get
    // differing shortened names.
    std::snprintf(hex, sizeof hex, "%016zx", std::hash<std::string>{}(name));
    return name.substr(0, keep) + "-" + hex;
}

// A room of 0 means the room is just the suffix length.
std::string BesideName(const std::string& file, std::string_view suffix, std::size_t room)
{
    const fs::path path(file);
    const fs::path folder = path.parent_path();
    const std::string name = ShortenedName(path.filename().string(),
                                           room != 0 ? room : suffix.size(),
                                           LongestFileName(folder.string()));
    return (folder / (name + std::string(suffix))).string();
}

std::string TemporaryNamePrefix(const std::string& target)
{
    const fs::path path(target);
    // kTemporarySuffixRoom leaves space for the marker, process id and random part that the
    // constructor appends.
    return ShortenedName(path.filename().string(),
                         kTemporarySuffixRoom,
                         LongestFileName(path.parent_path().string()))
           + std::string(kSafeFileMarker);
}

std::optional<std::string> ReadPlainFile(const std::string& path, std::size_t largest)
{
    // O_NOFOLLOW fails on a final link, and O_NONBLOCK keeps open from waiting on a FIFO; the file
    // type is checked after the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info = {};
    std::optional<std::string> text;
    // Only a regular file with a single link, no larger than largest, is read; everything else
    // gives nullopt.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1
        && static_cast<std::size_t>(info.st_size) <= largest) {
        text.emplace();
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // End of file (n == 0) keeps the text. A read error, or data growing past largest
            // during the read, gives nullopt.
            if (n <= 0 || text->size() + static_cast<std::size_t>(n) > largest) {
                if (n != 0) {
                    text.reset();
                }
                break;
            }
            text->append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return text;
}

// WriteThrough writes to the file a link finally names. The other rule replaces the path itself,
// so a link there is replaced by a file.
TSafeFile::TSafeFile(const std::string& path, ELinkRule links)
    : m_path(path)
    , m_target(links == ELinkRule::WriteThrough ? LinkTarget(path) : path)
    , m_links(links)
{
    const fs::path folder = fs::path(m_target).parent_path();
    std::string pattern =
        (folder / TemporaryNamePrefix(m_target)).string() + std::to_string(::getpid()) + "-XXXXXX";
    // mkostemp replaces the XXXXXX in place, so it needs a writable, NUL-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    m_fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (m_fd < 0) {
        // Fail throws before m_temporary is set, so the destructor has nothing to unlink.
        Fail("no temporary file could be made beside it", errno);
    }
    m_temporary = name.data();
}

TSafeFile::~TSafeFile()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    // After a successful Commit the temporary name is the target, so it must not be unlinked.
    if (!m_committed && !m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
    }
}

void TSafeFile::Fail(const std::string& what, int error) const
{
    std::string reason = what;
    if (error != 0) {
        reason += " (" + SystemReason(error) + ")";
    }
    std::string message = "Cannot write file " + m_path;
    // When a link was followed, the message names both the given path and its resolved target.
    if (m_target != m_path) {
        message += " (" + m_target + ")";
    }
    throw ESafeFileError(message + ": " + reason, reason);
}

void TSafeFile::Write(std::string_view text)
{
    std::size_t written = 0;
    // write may accept only part of the text, so the loop continues from the offset written and
    // retries after EINTR.
    while (written < text.size()) {
        const ssize_t n = ::write(m_fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("the data could not be written", errno);
        }
        written += static_cast<std::size_t>(n);
    }
}

void TSafeFile::Flush()
{
    // Commit calls Flush, so an explicit Flush before Commit does no work twice.
    if (m_flushed) {
        return;
    }
    // A writer that wrote the temporary file by its name may have replaced it: flush what
    // the name holds now.
    const int fd = ::open(m_temporary.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        Fail("the data could not be written", errno);
    }
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = fd;
    // A link replaced gives nothing: the file it names is not the one replaced.
    struct stat old = {};
    // stat follows a link for WriteThrough. lstat otherwise sees the link itself, which is not
    // regular, so the new file gets the default mode.
    const int found = m_links == ELinkRule::WriteThrough ? ::stat(m_target.c_str(), &old)
                                                         : ::lstat(m_target.c_str(), &old);
    if (found == 0 && S_ISREG(old.st_mode)) {
        // Keeps a shared project's owner and group where allowed; the mode in any case.
        [[maybe_unused]] const int owned = ::fchown(m_fd, old.st_uid, old.st_gid);
        ::fchmod(m_fd, old.st_mode & 07777);
    } else {
        ::fchmod(m_fd, NewFileMode());
    }
    if (::fsync(m_fd) != 0) {
        Fail("the data could not be written to the disk", errno);
    }
    // close can report a delayed write error, so its result is checked like fsync's.
    const int closed = ::close(m_fd) == 0 ? 0 : errno;
    m_fd = -1;
    if (closed != 0) {
        Fail("the data could not be written to the disk", closed);
    }
    m_flushed = true;
}

void TSafeFile::Commit(bool flushFolder)
{
    if (m_committed) {
        return;
    }
    Flush();
    // rename replaces the target in one step; other processes see either the old file or the new
    // one.
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Fail("the file could not be replaced", errno);
    }
    // Set before the folder sync, so the destructor never unlinks the now-renamed file.
    m_committed = true;
    if (flushFolder) {
        SyncFolder(m_target);
    }
}

void WriteFileSafely(const std::string& path, std::string_view text, ELinkRule links)
{
    // If Write or Commit throws, the destructor of file removes the temporary file and the target
    // is unchanged.
    TSafeFile file(path, links);
    file.Write(text);
    file.Commit();
}

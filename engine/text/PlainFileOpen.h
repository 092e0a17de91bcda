#pragma once

// Opening a file to be read, by the engine (names.dat, the project, the CPT side file) and by
// the program (the project, the CPT side and data files, the plot data): only a plain file is
// opened, links followed, and never waited for. A FIFO would hold the open until someone wrote
// to it; a folder or a device holds no such file.

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PlainFileOpen {

// What a file that is not a plain file is, as a message names it ("a FIFO"); empty for a plain
// file.
inline std::string NotPlainKind(mode_t mode)
{
    if (S_ISREG(mode)) {
        return {};
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "no file of a known kind";
}

struct TOpened
{
    int fd = -1;             // the open plain file (the caller closes it), or -1
    std::string notPlain;    // what the path holds when it is no plain file ("a FIFO")
    int error = 0;           // the system's error when the open or the look at it failed
    bool openFailed = false; // the error is the open's (else the look at the open file's)
    off_t size = 0;          // the size of the open file when it was opened
};

// Opens path for reading when it is, and stays, a plain file. Anything else is looked at, not
// opened; one put there in between is opened without waiting and closed again at once. When the
// open fails, what the path then holds is named too where it is no plain file.
inline TOpened Open(const std::string& path)
{
    TOpened result;
    struct stat st
    {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        result.notPlain = NotPlainKind(st.st_mode);
        return result;
    }
    // Without waiting: a FIFO put in its place since opens at once.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.error = errno;
        result.openFailed = true;
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            result.notPlain = NotPlainKind(st.st_mode);
        }
        return result;
    }
    if (::fstat(fd, &st) != 0) {
        result.error = errno;
        ::close(fd);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.notPlain = NotPlainKind(st.st_mode);
        ::close(fd);
        return result;
    }
    // A plain file: reads as ever.
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) {
        ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    }
    result.fd = fd;
    result.size = st.st_size;
    return result;
}

} // namespace PlainFileOpen

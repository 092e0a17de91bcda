#pragma once

// What happens to the names in a folder while a test runs, as the system tells it (inotify):
// names made, removed or renamed, and files opened for writing (told when they are closed,
// whether or not anything was written). A file made and removed again at once leaves no trace
// to look at afterwards; this sees it.
#include <climits>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

class TFolderChanges
{
public:
    explicit TFolderChanges(const std::string& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0) {
            m_watch = ::inotify_add_watch(m_fd,
                                          folder.c_str(),
                                          IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
                                              | IN_CLOSE_WRITE | IN_MODIFY);
        }
    }
    ~TFolderChanges()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    TFolderChanges(const TFolderChanges&) = delete;
    TFolderChanges& operator=(const TFolderChanges&) = delete;

    bool Watching() const { return m_watch >= 0; }

    // The changes since the watch began or the last call, in order: "made NAME", "removed
    // NAME", "renamed NAME" (away or here), "opened for writing NAME", "written NAME".
    std::vector<std::string> Changes()
    {
        std::vector<std::string> changes;
        alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            for (std::size_t at = 0; at < static_cast<std::size_t>(n);) {
                inotify_event event;
                std::memcpy(&event, buffer + at, sizeof event);
                const std::string name =
                    event.len > 0 ? std::string(buffer + at + sizeof event) : std::string();
                const char* what = (event.mask & IN_CREATE)        ? "made "
                                   : (event.mask & IN_DELETE)      ? "removed "
                                   : (event.mask & IN_MOVED_FROM)  ? "renamed away "
                                   : (event.mask & IN_MOVED_TO)    ? "renamed here "
                                   : (event.mask & IN_CLOSE_WRITE) ? "opened for writing "
                                   : (event.mask & IN_MODIFY)      ? "written "
                                                                   : nullptr;
                if (what != nullptr) {
                    changes.push_back(what + name);
                }
                at += sizeof event + event.len;
            }
        }
        return changes;
    }

private:
    int m_fd = -1;
    int m_watch = -1;
};

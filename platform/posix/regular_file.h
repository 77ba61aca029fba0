#pragma once

#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

/// Opens `path` with `flags` (O_RDONLY or O_WRONLY and the like; `mode` for O_CREAT) only
/// when it is a regular file, and returns its descriptor, close-on-exec and blocking; -1
/// for anything else, nothing left open. The open itself does not block: O_NONBLOCK keeps a
/// pipe without a partner from holding it, and is taken off again once the file is known to
/// be a regular one.
inline int OpenRegularFile(const std::string& path, int flags, mode_t mode = 0) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    struct stat status {};
    const int statusFlags = fcntl(fd, F_GETFL);
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || statusFlags < 0 ||
        fcntl(fd, F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

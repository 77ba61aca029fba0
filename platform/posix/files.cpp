#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool PlatformDirectoryExists(const std::string& path) {
    if (path.empty()) return false;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    if (!S_ISDIR(status.st_mode)) return false;
    // Entering a directory needs search permission.
    return access(path.c_str(), X_OK) == 0;
}

std::FILE* OpenRegularFileForReading(const std::string& path, bool /*textMode*/) {
    // O_NONBLOCK keeps a pipe without a writer from blocking the open; the descriptor is
    // made blocking again once it is known to be a regular file.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat status {};
    int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr) close(fd);
    return file;
}

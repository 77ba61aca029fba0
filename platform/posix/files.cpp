/*
 * Answers questions about directories with stat and access, and wraps OpenRegularFile's descriptor
 * in a FILE stream.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/regular_file.h"

bool PlatformDirectoryExists(const std::string& path) {
    if (path.empty()) return false;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    if (!S_ISDIR(status.st_mode)) return false;
    // Entering a directory needs search permission.
    return access(path.c_str(), X_OK) == 0;
}

std::FILE* OpenRegularFileForReading(const std::string& path, bool /*textMode*/) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return nullptr;
    std::FILE* file = fdopen(fd, "r");
    // When fdopen fails, no stream owns the descriptor, so it is closed here.
    if (file == nullptr) close(fd);
    return file;
}

#include "platform/files.h"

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

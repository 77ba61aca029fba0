/*
 * Identifies the file behind an open stream by its device and inode numbers, so two streams on one
 * file compare equal.
 */
#include "platform/same_file.h"

#include <sys/stat.h>

std::optional<FileIdentity> IdentityOfOpenFile(std::FILE* file) {
    if (file == nullptr) return std::nullopt;
    struct stat status;
    if (fstat(fileno(file), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

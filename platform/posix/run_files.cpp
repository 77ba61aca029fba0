#include "platform/run_files.h"

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsDirectory(const char* path) {
    struct stat status;
    return path != nullptr && *path != '\0' && stat(path, &status) == 0 &&
           S_ISDIR(status.st_mode);
}

/// A stream that owns `fd`, a file open for writing; null, with `fd` closed, when none can
/// be made.
std::FILE* StreamFor(int fd) {
    std::FILE* stream = fdopen(fd, "w");
    if (stream == nullptr) close(fd);
    return stream;
}

}  // namespace

std::string TemporaryNameDirectory() {
    const char* const candidates[] = {std::getenv("TMP"), std::getenv("TMPDIR"), "/tmp"};
    for (const char* candidate : candidates) {
        if (IsDirectory(candidate)) return candidate;
    }
    return ".";
}

bool PathExists(const std::string& path) {
    struct stat status;
    return lstat(path.c_str(), &status) == 0;
}

CreationResult TextFileWriter::CreateExclusively(const std::string& path) {
    Close();
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST || errno == ELOOP) return CreationResult::kNameTaken;
        if (errno == ENAMETOOLONG) return CreationResult::kNameTooLong;
        return CreationResult::kFailed;
    }
    file_ = StreamFor(fd);
    return file_ != nullptr ? CreationResult::kCreated : CreationResult::kFailed;
}

bool TextFileWriter::OpenReplacing(const std::string& path) {
    Close();
    // O_NONBLOCK keeps a pipe without a reader from blocking the open; the descriptor is
    // made blocking again once it is known to be a regular file.
    int fd = open(path.c_str(),
                  O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return false;
    struct stat status;
    int flags = fcntl(fd, F_GETFL);
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || flags < 0 ||
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        close(fd);
        return false;
    }
    file_ = StreamFor(fd);
    return file_ != nullptr;
}

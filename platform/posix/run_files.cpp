#include "platform/run_files.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/regular_file.h"

namespace {

/// How often a run waiting for the run list file asks again whether it is free.
constexpr std::chrono::milliseconds kLockPollInterval(50);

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

bool TextFileWriter::OpenReplacing(const std::string& path,
                                   const std::function<void()>& onLongWait) {
    Close();
    // It is truncated only once it is held, so that a run still using it keeps its contents.
    const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_NOFOLLOW, 0666);
    if (fd < 0) return false;
    file_ = StreamFor(fd);
    if (file_ == nullptr) return false;
    if (!HoldExclusively(onLongWait) || ftruncate(fd, 0) != 0) {
        Close();
        return false;
    }
    return true;
}

bool TextFileWriter::HoldExclusively(const std::function<void()>& onLongWait) {
    // A lock of the open file itself: the system drops it when the file is closed or the
    // process ends, so a run that dies never leaves it held.
    const int fd = fileno(file_);
    const auto start = std::chrono::steady_clock::now();
    bool told = false;
    for (;;) {
        if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (!told && std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) {
            told = true;
            if (onLongWait) onLongWait();
        }
        std::this_thread::sleep_for(kLockPollInterval);
    }
}

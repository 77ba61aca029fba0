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

/// Puts a new empty file of the current user's, open to nobody else, in the place of what
/// stands at `path`: made under a name nobody can predict in the same folder, then renamed
/// over `path`. Whoever holds the old file open (and perhaps locked) keeps only that. False
/// when the folder refuses.
bool ReplaceWithNewFile(const std::string& path) {
    std::string name = path + ".XXXXXX";
    const int fd = mkostemp(&name[0], O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    if (rename(name.c_str(), path.c_str()) == 0) return true;
    unlink(name.c_str());
    return false;
}

/// `path` open for writing without following a link or waiting on a pipe, created for the
/// current user alone when missing. A regular file that another user owns or that its group
/// or others may open is first replaced by a new one (ReplaceWithNewFile), so that nobody
/// else holds the file returned. -1, with what stands at `path` left as it was, when that is
/// no regular file or it cannot be opened.
int OpenOwnFile(const std::string& path) {
    for (bool replaced = false;; replaced = true) {
        const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT | O_NOFOLLOW, S_IRUSR | S_IWUSR);
        struct stat status {};
        if (fd < 0) {
            // Another user's file that this user may not write, in a folder this user may.
            if (errno != EACCES || replaced || lstat(path.c_str(), &status) != 0 ||
                !S_ISREG(status.st_mode) || !ReplaceWithNewFile(path)) {
                return -1;
            }
            continue;
        }
        if (fstat(fd, &status) == 0 && status.st_uid == geteuid() &&
            (status.st_mode & (S_IRWXG | S_IRWXO)) == 0) {
            return fd;
        }
        close(fd);
        if (replaced || !ReplaceWithNewFile(path)) return -1;
    }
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
    // The file is truncated only once it is held, so that a run still using it keeps its
    // contents.
    const int fd = OpenOwnFile(path);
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

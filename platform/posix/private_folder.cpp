/*
 * Creates a folder with mode 0700, or checks one that already exists. It counts as ready only when
 * lstat finds a directory owned by the effective user with mode exactly 0700.
 */
#include "platform/private_folder.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PrivateFolderState MakePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0) {
        // The mode given to mkdir passes through the umask; set it whole, on the folder made.
        const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder >= 0) {
            fchmod(folder, 0700);
            close(folder);
        }
    } else if (errno != EEXIST) {
        return PrivateFolderState::kCannotCreate;
    }
    struct stat status;
    // lstat does not follow a symbolic link, so a link at path is never a directory and gives
    // kNotPrivate.
    if (lstat(path.c_str(), &status) != 0) return PrivateFolderState::kCannotCreate;
    const bool private_ = S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
                          (status.st_mode & 07777) == 0700;
    return private_ ? PrivateFolderState::kReady : PrivateFolderState::kNotPrivate;
}

std::string CurrentUserTag() { return std::to_string(geteuid()); }

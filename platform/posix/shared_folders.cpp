/*
 * Checks and prepares folders by their permissions. It tells whether others may write a folder,
 * gives a per-user folder name from the effective user id, creates a folder open to its owner
 * alone and reports what stands at the path, and tells whether two paths name one folder.
 */
#include "platform/shared_folders.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool FolderWritableByOthers(const std::string& folder) {
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    // Only the group and other write bits count; a missing path or something that is not a folder
    // gives false.
    return (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

std::string CurrentUserTag() { return std::to_string(geteuid()); }

std::string PrivateFolderName() { return "tavk-" + CurrentUserTag(); }

PrivateFolder MakePrivateFolder(const std::string& path) {
    PrivateFolder result;
    // A name that exists already is looked at below, never changed.
    if (mkdir(path.c_str(), S_IRWXU) == 0) {
        // The mode given to mkdir passes through the umask; set it whole, on the folder made.
        const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder >= 0) {
            fchmod(folder, S_IRWXU);
            close(folder);
        }
    } else if (errno != EEXIST) {
        result.reason = std::strerror(errno);
        return result;
    }
    struct stat status {};
    // lstat is used so that a link at the path is reported as kLink instead of being followed.
    if (lstat(path.c_str(), &status) != 0) {
        result.reason = std::strerror(errno);
        return result;
    }
    result.owner = status.st_uid;
    // The mode keeps the permission bits together with the setuid, setgid and sticky bits, without
    // the file type.
    result.mode = status.st_mode & 07777;
    if (S_ISLNK(status.st_mode)) {
        result.state = PrivateFolderState::kLink;
    } else if (!S_ISDIR(status.st_mode)) {
        result.state = PrivateFolderState::kNotFolder;
    } else if (status.st_uid != geteuid()) {
        result.state = PrivateFolderState::kOtherOwner;
    } else if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        result.state = PrivateFolderState::kOpenToOthers;
    } else {
        result.state = PrivateFolderState::kReady;
    }
    return result;
}

bool SameFolder(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // Only the first path is checked to be a folder; equal device and inode numbers make the
    // second one the same folder.
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
           S_ISDIR(first.st_mode) && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

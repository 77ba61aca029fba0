#pragma once

#include <string>

/// Folders that only the current user may use, for what a program keeps between its runs in a
/// folder that others may be able to write.

/// How MakePrivateFolder ended.
enum class PrivateFolderState {
    kReady,         ///< the folder is the user's own, and only the user may use it
    kNotPrivate,    ///< something else is there: a link, a file, another user's folder, or a
                    ///< folder that others may read, write or enter
    kCannotCreate,  ///< it is missing and cannot be created
};

/// Creates the folder `path` (its parent must exist) so that only the current user may read,
/// write or enter it (mode 0700 on POSIX), unless something exists under that name. Then
/// checks, without following a link, that `path` is such a folder of the current user.
PrivateFolderState MakePrivateFolder(const std::string& path);

/// A text that tells the current user from the others on this system (the user id on POSIX,
/// the user name on Windows), for names of folders each user keeps for themselves.
std::string CurrentUserTag();

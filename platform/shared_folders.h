#pragma once

#include <string>

/// Folders that every user of the machine may write (an installation's TempDir shared by all
/// its users), and the folder of the current user's own that a run keeps in such a folder.
/// On Windows no folder counts as shared: an installation there keeps its paths as they are.

/// True when users other than its owner may create, rename or remove names in the existing
/// folder `folder`: its group or others have write permission. False when it cannot be
/// asked (a missing folder), and always on Windows.
bool FolderWritableByOthers(const std::string& folder);

/// A text that tells the current user from the others on this system (the effective numeric
/// user id on POSIX, the user name on Windows), for the names of folders each user keeps.
std::string CurrentUserTag();

/// The name of the current user's own folder in a shared folder: "tavk-" and the effective
/// numeric user id (tavk-1000). Empty on Windows.
std::string PrivateFolderName();

/// What stands at the name of a user's own folder.
enum class PrivateFolderState {
    kReady,         ///< a folder of the current user's, open to nobody else
    kLink,          ///< a symbolic link (never followed)
    kNotFolder,     ///< a file, a pipe, a socket or a device
    kOtherOwner,    ///< a folder that another user owns
    kOpenToOthers,  ///< the user's folder, but with a permission for its group or others
    kCannotMake,    ///< missing, and it cannot be made (the shared folder refuses, say)
};

/// The state of a user's own folder, with what tells why it cannot serve.
struct PrivateFolder {
    PrivateFolderState state = PrivateFolderState::kCannotMake;
    unsigned owner = 0;   ///< its owner's user id (kOtherOwner)
    unsigned mode = 0;    ///< its permission bits (kOpenToOthers)
    std::string reason;   ///< the system's words (kCannotMake)
};

/// Makes the folder `path` with permissions for its owner only (0700) when nothing of that
/// name exists, then looks at what stands there without following a link: kReady only for a
/// folder that the current user owns and that gives its group and others no permission at
/// all. Nothing that was there already is changed, followed or removed.
PrivateFolder MakePrivateFolder(const std::string& path);

/// True when `a` and `b` both name one existing folder, whatever the names (links followed).
bool SameFolder(const std::string& a, const std::string& b);

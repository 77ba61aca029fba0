#include "platform/private_folder.h"

#include <windows.h>

PrivateFolderState MakePrivateFolder(const std::string& path) {
    // A new folder takes the access rules of its parent, which on Windows keep other users'
    // profiles and temp folders apart; a link (reparse point) is never taken.
    if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return PrivateFolderState::kCannotCreate;
    }
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return PrivateFolderState::kCannotCreate;
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
    return folder ? PrivateFolderState::kReady : PrivateFolderState::kNotPrivate;
}

std::string CurrentUserTag() {
    char name[256 + 1];
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? std::string(name) : std::string("user");
}

#include "platform/shared_folders.h"

#include <windows.h>

#include "platform/win32/handle.h"

// An installation on Windows is not shared this way: its TempDir stays the tools' folder.

bool FolderWritableByOthers(const std::string& /*folder*/) { return false; }

std::string CurrentUserTag() {
    char name[256 + 1];
    DWORD size = sizeof name;
    return GetUserNameA(name, &size) ? std::string(name) : std::string("user");
}

std::string PrivateFolderName() { return std::string(); }

PrivateFolder MakePrivateFolder(const std::string& /*path*/) {
    PrivateFolder result;
    result.reason = "not made on this system";
    return result;
}

namespace {

/// The folder `path` opened for its identity only; an invalid handle when it cannot be.
HANDLE OpenFolder(const std::string& path) {
    return CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

bool SameFolder(const std::string& a, const std::string& b) {
    const Handle first(OpenFolder(a));
    const Handle second(OpenFolder(b));
    BY_HANDLE_FILE_INFORMATION one;
    BY_HANDLE_FILE_INFORMATION other;
    return first.get() != nullptr && second.get() != nullptr &&
           GetFileInformationByHandle(first.get(), &one) &&
           GetFileInformationByHandle(second.get(), &other) &&
           (one.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

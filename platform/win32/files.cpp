/*
 * Answers whether a path names a folder, and opens a file as a C stream for reading. The opened
 * handle is checked, not the name, so the file that is checked is the file that is read.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

bool PlatformDirectoryExists(const std::string& path) {
    if (path.empty()) return false;
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::FILE* OpenRegularFileForReading(const std::string& path, bool textMode) {
    // Shared as the C runtime's own opening shares a file: others may read and write it.
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION information;
    // A pipe, a console or a folder is refused here, before a read could block on it or fail on
    // it.
    if (GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &information) ||
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(handle);
        return nullptr;
    }
    // On success the descriptor owns the handle. From here on, a failure closes the descriptor,
    // not the handle.
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                             _O_RDONLY | (textMode ? _O_TEXT : _O_BINARY));
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* file = _fdopen(fd, textMode ? "rt" : "rb");
    if (file == nullptr) _close(fd);
    return file;
}

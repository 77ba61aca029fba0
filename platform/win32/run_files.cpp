#include "platform/run_files.h"

#include <cstdlib>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

bool IsDirectory(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::string TemporaryNameDirectory() {
    const char* tmp = std::getenv("TMP");
    if (IsDirectory(tmp)) return tmp;
    if (IsDirectory("\\")) return "\\";
    return ".";
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

CreationResult TextFileWriter::CreateExclusively(const std::string& path) {
    Close();
    if (path.size() >= MAX_PATH) return CreationResult::kNameTooLong;
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
            return CreationResult::kNameTaken;
        }
        if (error == ERROR_FILENAME_EXCED_RANGE) return CreationResult::kNameTooLong;
        return CreationResult::kFailed;
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_TEXT | _O_WRONLY);
    if (fd < 0) {
        CloseHandle(handle);
        return CreationResult::kFailed;
    }
    file_ = _fdopen(fd, "wt");
    if (file_ == nullptr) {
        _close(fd);
        return CreationResult::kFailed;
    }
    return CreationResult::kCreated;
}

#include "platform/run_files.h"

#include <cstdlib>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

/// Where the byte that marks a held run list file lies: at 2^62, beyond any real content.
constexpr DWORD kLockOffsetHigh = 0x40000000;
/// How often a run waiting for the run list file asks again whether it is free.
constexpr DWORD kLockPollMilliseconds = 50;

bool IsDirectory(const char* path) {
    if (path == nullptr || *path == '\0') return false;
    DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

/// A text-mode stream ("\n" written as CR LF) that owns `handle`, a file open for writing;
/// null, with the handle closed, when none can be made.
std::FILE* TextStreamFor(HANDLE handle) {
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_TEXT | _O_WRONLY);
    if (fd < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* stream = _fdopen(fd, "wt");
    if (stream == nullptr) _close(fd);
    return stream;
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
    file_ = TextStreamFor(handle);
    return file_ != nullptr ? CreationResult::kCreated : CreationResult::kFailed;
}

bool TextFileWriter::OpenReplacing(const std::string& path,
                                   const std::function<void()>& onLongWait) {
    Close();
    // Opened without truncation first, so that a reparse point (which is opened itself, not
    // followed) or anything else but a plain file is left as it was.
    HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION information;
    bool plainFile = GetFileType(handle) == FILE_TYPE_DISK &&
                     GetFileInformationByHandle(handle, &information) &&
                     (information.dwFileAttributes &
                      (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
    if (!plainFile) {
        CloseHandle(handle);
        return false;
    }
    file_ = TextStreamFor(handle);
    if (file_ == nullptr) return false;
    // Truncated only once it is held, so that a run still using it keeps its contents.
    if (!HoldExclusively(onLongWait) || !SetEndOfFile(handle)) {
        Close();
        return false;
    }
    return true;
}

bool TextFileWriter::HoldExclusively(const std::function<void()>& onLongWait) {
    // One byte far beyond any content is locked, so that the tools can still read the
    // file; the system drops the lock when the handle is closed or the process ends.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_)));
    const DWORD start = GetTickCount();
    bool told = false;
    for (;;) {
        OVERLAPPED where = {};
        where.OffsetHigh = kLockOffsetHigh;
        if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &where)) {
            return true;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) {
            return false;
        }
        if (!told && GetTickCount() - start > 1000) {
            told = true;
            if (onLongWait) onLongWait();
        }
        Sleep(kLockPollMilliseconds);
    }
}

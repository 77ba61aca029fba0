#include "platform/same_file.h"

#include <io.h>
#include <windows.h>

namespace {

bool FileInformation(std::FILE* file, BY_HANDLE_FILE_INFORMATION& information) {
    intptr_t handle = _get_osfhandle(_fileno(file));
    if (handle == -1) return false;
    return GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle), &information) != 0;
}

}  // namespace

bool SameOpenFile(std::FILE* a, std::FILE* b) {
    if (a == nullptr || b == nullptr) return false;
    BY_HANDLE_FILE_INFORMATION first;
    BY_HANDLE_FILE_INFORMATION second;
    if (!FileInformation(a, first) || !FileInformation(b, second)) return false;
    return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

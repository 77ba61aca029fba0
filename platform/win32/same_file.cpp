/*
 * Identifies an open stream's file by its volume serial number and 64-bit file index. This lets
 * two streams be compared, and gives none when the stream or its handle is unavailable.
 */
#include "platform/same_file.h"

#include <io.h>
#include <windows.h>

std::optional<FileIdentity> IdentityOfOpenFile(std::FILE* file) {
    if (file == nullptr) return std::nullopt;
    intptr_t handle = _get_osfhandle(_fileno(file));
    if (handle == -1) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle), &information)) {
        return std::nullopt;
    }
    return FileIdentity{information.dwVolumeSerialNumber,
                        (static_cast<uint64_t>(information.nFileIndexHigh) << 32) |
                            information.nFileIndexLow};
}

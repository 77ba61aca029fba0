/*
 * Creates a file with an unguessable name in a folder and fills it with a text, and reads a
 * regular file whole up to a size limit. Names come from rand_s, which _CRT_RAND_S makes the
 * runtime declare. Each name is created with CREATE_NEW, so an existing file is never opened. A
 * taken name is replaced by a fresh one. Reading goes through OpenRegularFileForReading.
 */
#define _CRT_RAND_S
#include "platform/shared_folder_files.h"

#include <algorithm>
#include <cstdlib>

#include <windows.h>

#include "platform/files.h"

namespace {

constexpr int kNameAttempts = 100;
const char kNameLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

/// ".tavk-" and twelve letters and digits from the runtime's random source.
std::string UnpredictableName() {
    std::string name = ".tavk-";
    for (int i = 0; i < 12; ++i) {
        unsigned int value = 0;
        if (rand_s(&value) != 0) return std::string();
        // Each random value picks one of the 36 letters and digits by its remainder.
        name += kNameLetters[value % (sizeof kNameLetters - 1)];
    }
    return name;
}

}  // namespace

bool CreateNewFile(const std::string& folder, const std::string& text, std::string& path,
                   uint32_t& errorNumber) {
    // An empty folder gives a bare name, which lands in the current folder.
    const bool separated = folder.empty() || folder.back() == '\\' || folder.back() == '/';
    const std::string prefix = separated ? folder : folder + "\\";
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string name = UnpredictableName();
        if (name.empty()) {
            errorNumber = ERROR_GEN_FAILURE;
            return false;
        }
        const std::string candidate = prefix + name;
        HANDLE handle = CreateFileA(candidate.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            // Only a name that is already taken is tried again; any other failure ends at once.
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            errorNumber = GetLastError();
            return false;
        }
        size_t written = 0;
        bool ok = true;
        while (ok && written < text.size()) {
            DWORD chunk = 0;
            const DWORD wanted =
                static_cast<DWORD>(std::min<size_t>(text.size() - written, 1u << 30));
            ok = WriteFile(handle, text.data() + written, wanted, &chunk, nullptr) != 0;
            written += chunk;
        }
        // The error is kept before CloseHandle can change it, and a half-written file is deleted.
        if (!ok) errorNumber = GetLastError();
        CloseHandle(handle);
        if (!ok) {
            DeleteFileA(candidate.c_str());
            return false;
        }
        path = candidate;
        return true;
    }
    errorNumber = ERROR_FILE_EXISTS;
    return false;
}

RegularFileRead ReadRegularFile(const std::string& path, bool /*followLinks*/,
                                uint64_t sizeLimit, std::string& text) {
    text.clear();
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return RegularFileRead::kMissing;
    std::FILE* file = OpenRegularFileForReading(path, false);
    if (file == nullptr) {
        // A folder is reported as not regular; any other refusal is reported as missing.
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? RegularFileRead::kNotRegular
                                                             : RegularFileRead::kMissing;
    }
    RegularFileRead result = RegularFileRead::kRead;
    char block[65536];
    for (;;) {
        const size_t got = std::fread(block, 1, sizeof block, file);
        text.append(block, got);
        // The limit is checked after each block. With a limit of 10, a 12-byte file is read whole
        // and then reported too large.
        if (text.size() > sizeLimit) {
            result = RegularFileRead::kTooLarge;
            break;
        }
        if (got < sizeof block) {
            if (std::ferror(file)) result = RegularFileRead::kMissing;
            break;
        }
    }
    std::fclose(file);
    if (result != RegularFileRead::kRead) text.clear();
    return result;
}

/*
 * Reading and writing whole files for the kit's programs, plus the path helpers they rely on.
 * ReadFileText turns each outcome of ReadRegularFile into a short problem phrase. WriteWholeFile
 * and CreateScratchFile both get a new file of a chosen name from CreateNewFile and register it
 * with DeleteOnInterruption. WriteWholeFile then renames that file over the target and calls
 * ForgetOnInterruption once the new file has either become the target or been removed. JoinFolder,
 * AbsolutePath and MakeFolder build and prepare the folders written into, and FindOnPath searches
 * the PATH variable for an executable.
 */
#include "kit/kit_files.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/environment_variables.h"
#include "platform/interrupt.h"
#include "platform/path_separator.h"
#include "platform/shared_folder_files.h"

namespace fs = std::filesystem;

bool ReadFileText(const std::string& path, bool written, std::string& text,
                  std::string& problem) {
    // `!written` is passed so that a file the kit wrote itself is not read through a link;
    // anything above kKitFileSizeLimit comes back as kTooLarge.
    switch (ReadRegularFile(path, !written, kKitFileSizeLimit, text)) {
        case RegularFileRead::kRead: return true;
        case RegularFileRead::kMissing: problem = "is missing or unreadable"; break;
        case RegularFileRead::kNotRegular: problem = "is not a regular file"; break;
        case RegularFileRead::kTooLarge: problem = "is larger than 256 MiB"; break;
    }
    return false;
}

bool CreateScratchFile(const std::string& folder, std::string& path, std::string& problem) {
    uint32_t errorNumber = 0;
    // The empty text makes an empty file; CreateNewFile picks the name and returns it in `path`.
    if (!CreateNewFile(folder, std::string(), path, errorNumber)) {
        problem = "cannot write into the folder '" + folder + "': " +
                  std::system_category().message(static_cast<int>(errorNumber));
        return false;
    }
    // The file stays registered until the caller calls ForgetOnInterruption, so an interruption
    // while the program writes into it removes it.
    DeleteOnInterruption(path);
    return true;
}

bool WriteWholeFile(const std::string& path, const std::string& text, std::string& problem) {
    std::string folder = fs::path(path).parent_path().string();
    // A bare name such as "out.txt" has an empty parent path, so the part file goes into the
    // current folder, which is the target's own folder, and the rename stays within one file
    // system.
    if (folder.empty()) folder = ".";
    std::string part;
    uint32_t errorNumber = 0;
    if (!CreateNewFile(folder, text, part, errorNumber)) {
        problem = "cannot write '" + path + "': " +
                  std::system_category().message(static_cast<int>(errorNumber));
        return false;
    }
    // The part is registered before the rename so that an interruption between creating it and
    // renaming it removes it.
    DeleteOnInterruption(part);
    std::error_code error;
    fs::rename(part, path, error);
    // Only a failed rename removes the part; after a successful one the part has become `path`,
    // which is why ForgetOnInterruption comes after the rename and not before it.
    if (error) std::remove(part.c_str());
    ForgetOnInterruption();
    if (error) {
        problem = "cannot replace '" + path + "': " + error.message();
        return false;
    }
    return true;
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    // A folder ending in a separator, such as "/tmp/", gives "/tmp/name" without a doubled
    // separator.
    if (IsPathSeparator(folder.back())) return folder + name;
    return folder + kPathSeparatorText + name;
}

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    // An empty path stands for the current folder; if the absolute form cannot be built, the input
    // is returned unchanged.
    fs::path absolute = fs::absolute(fs::path(path.empty() ? "." : path), error);
    if (error) return path;
    std::string text = absolute.lexically_normal().string();
    // lexically_normal can leave a trailing separator, as "/tmp/x/.." becomes "/tmp/"; it is
    // dropped, except for a root such as "/" that is one character long.
    if (text.size() > 1 && IsPathSeparator(text.back())) text.pop_back();
    return text;
}

bool MakeFolder(const std::string& folder, std::string& problem) {
    std::error_code error;
    if (fs::is_directory(folder, error)) return true;
    fs::create_directories(folder, error);
    // The second is_directory check also refuses a path that create_directories left as something
    // other than a folder without reporting an error.
    if (error || !fs::is_directory(folder)) {
        problem = "cannot create the output folder '" + folder + "'" +
                  (error ? ": " + error.message() : std::string());
        return false;
    }
    return true;
}

std::string FindOnPath(const std::string& name) {
    const std::string path = ReadEnvironmentVariable("PATH");
    size_t start = 0;
    // `<=` also visits the empty piece after a trailing colon, and an empty piece means the
    // current folder, so "/bin::" searches /bin, then "." twice, and an empty PATH searches "."
    // once.
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        const std::string folder = path.substr(start, end - start);
        const fs::path candidate = JoinFolder(folder.empty() ? "." : folder, name);
        // The start moves past the colon before the checks; after the last piece it is size + 1,
        // which ends the loop.
        start = end + 1;
        std::error_code error;
        const fs::file_status status = fs::status(candidate, error);
        // The file counts as executable when any one of the owner, group or others execute bits is
        // set.
        const fs::perms anyExecute =
            fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
        if (!error && fs::is_regular_file(status) &&
            (status.permissions() & anyExecute) != fs::perms::none) {
            return AbsolutePath(candidate.string());
        }
    }
    return std::string();
}

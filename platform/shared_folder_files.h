#pragma once

#include <cstdint>
#include <string>

/// Files in folders that other users may write (a shared TempDir, a shared output folder):
/// created new under names nobody can predict, so that a name another user planted (a
/// link, a pipe, a folder) is never opened, followed or waited on; and read only when they
/// are regular files of a bounded size.

/// Creates a new file in `folder` holding `text`, under a name nobody can predict
/// (".tavk-" and twelve random letters and digits), only when nothing of that name exists
/// and without following a link; readable by everyone and writable by its owner, less the
/// umask. `path` receives its path. False, with the platform's error number and no file
/// left, when no file could be created or written whole.
bool CreateNewFile(const std::string& folder, const std::string& text, std::string& path,
                   uint32_t& errorNumber);

/// How reading a file with ReadRegularFile ended.
enum class RegularFileRead {
    kRead,        ///< the text holds the whole file
    kMissing,     ///< nothing of that name, or it cannot be opened
    kNotRegular,  ///< a folder, pipe, device or socket, or a link that was not to be followed
    kTooLarge,    ///< larger than the limit
};

/// Reads the regular file `path` whole, in binary, into `text` (empty unless kRead). With
/// `followLinks` false a symbolic link is refused instead of followed. A pipe or device is
/// refused without waiting for a writer; a file of more than `sizeLimit` bytes is refused
/// before its text is read.
RegularFileRead ReadRegularFile(const std::string& path, bool followLinks, uint64_t sizeLimit,
                                std::string& text);

#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Files as the kit's programs read and write them: whole, and never left half written.

/// The largest file the kit reads, 256 MiB: more than any findings file, run list file or
/// source holds; a larger one (an endless device, a damaged or sparse file) is refused.
constexpr uint64_t kKitFileSizeLimit = 256ull * 1024 * 1024;

/// Reads the whole regular file `path` into `text`. A file the kit itself wrote into a
/// folder others may share (`written` true: a findings file, the run list file, the
/// engine's report) is never read through a link. False, with `problem` saying what is
/// wrong with the file ("is missing or unreadable", "is not a regular file", "is larger
/// than 256 MiB"), when it is refused; it is never waited on.
bool ReadFileText(const std::string& path, bool written, std::string& text,
                  std::string& problem);

/// Writes `text` to `path` as a whole: first into a new file of an unpredictable name in
/// the same folder (a name another user planted is never opened), then renamed over
/// `path`, so that a reader sees the old file or the new one and never a part. An
/// interruption meanwhile removes the new file. False, with `problem` saying why and no new
/// file left, when that fails.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& problem);

/// Creates an empty file of an unpredictable name in `folder`, as WriteWholeFile does, for
/// a program to write into; an interruption removes it until ForgetOnInterruption. False,
/// with `problem`, when the folder cannot be written.
bool CreateScratchFile(const std::string& folder, std::string& path, std::string& problem);

/// `folder`, the path separator and `name`; `name` alone for an empty folder.
std::string JoinFolder(const std::string& folder, const std::string& name);

/// `path` made absolute against the current folder, with "." and ".." parts removed.
std::string AbsolutePath(const std::string& path);

/// Creates `folder` and its missing parents. False, with `problem`, when it cannot.
bool MakeFolder(const std::string& folder, std::string& problem);

/// The full path of the executable file `name` in the first folder of the PATH variable that
/// holds one, or the empty text.
std::string FindOnPath(const std::string& name);

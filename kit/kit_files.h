#pragma once

#include <string>
#include <vector>

/// Files as the kit's programs read and write them: whole, and never left half written.

/// Reads the whole file `path` into `text`. False when it cannot be opened or read.
bool ReadFileText(const std::string& path, std::string& text);

/// Writes `text` to `path` as a whole: first into `path` + ".part", then renamed over
/// `path`, so that a reader sees the old file or the new one and never a part. False, with
/// `problem` saying why and no ".part" file left, when that fails.
bool WriteWholeFile(const std::string& path, const std::string& text, std::string& problem);

/// `folder`, the path separator and `name`; `name` alone for an empty folder.
std::string JoinFolder(const std::string& folder, const std::string& name);

/// `path` made absolute against the current folder, with "." and ".." parts removed.
std::string AbsolutePath(const std::string& path);

/// Creates `folder` and its missing parents. False, with `problem`, when it cannot.
bool MakeFolder(const std::string& folder, std::string& problem);

/// The full path of the executable file `name` in the first folder of the PATH variable that
/// holds one, or the empty text.
std::string FindOnPath(const std::string& name);

#pragma once

#include <string>
#include <vector>

/// A compilation database, the JSON file in which a build names each compile it runs (as
/// CMake, Bear, Meson and ninja write it): a list of entries with "directory", "file" and
/// either "arguments" (a list of words) or "command" (one text split as the POSIX shell
/// splits it).

struct CompileEntry {
    std::string directory;               ///< absolute: a relative one is taken from the
                                         ///< database's own folder
    std::string file;                    ///< absolute: a relative one is taken from directory
    std::vector<std::string> arguments;  ///< the compile's words, the compiler first
};

/// Reads the text of a compilation database whose own folder is `databaseFolder` (absolute).
/// False, with `problem` saying what is wrong and `entries` empty, when the text is no JSON,
/// not a list of objects, or an entry lacks a text "directory" or "file", or has neither a
/// list of texts "arguments" nor a text "command", or a "command" leaves a quote open.
bool ParseCompilationDatabase(const std::string& text, const std::string& databaseFolder,
                              std::vector<CompileEntry>& entries, std::string& problem);

/// Reads the compilation database `path` as ParseCompilationDatabase does. False, with
/// `problem`, also when the file is missing or unreadable.
bool ReadCompilationDatabase(const std::string& path, std::vector<CompileEntry>& entries,
                             std::string& problem);

/// `path` taken from `folder` when relative, with "." and ".." parts removed.
std::string PathFrom(const std::string& folder, const std::string& path);

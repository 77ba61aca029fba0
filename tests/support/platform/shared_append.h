#pragma once

#include <string>

/// Appending to a file that other processes append to at the same time (a log that several
/// programs write while they run at once).

/// Appends `text` to the file `path` (created when missing) in one write at the file's end,
/// so that it is never mixed with or over another process's text appended the same way.
/// False when the file cannot be opened or the write fails.
bool AppendWhole(const std::string& path, const std::string& text);

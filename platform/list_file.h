#pragma once

#include <cstdio>
#include <string>

/// The run list file that the warning listing step hands to its tool: a text file written
/// anew line by line, each line passed on to the system as soon as it is written, and kept
/// open until its owner closes it (the tool that reads it may run meanwhile).
class ListFileWriter {
public:
    ListFileWriter() = default;
    ~ListFileWriter();
    ListFileWriter(const ListFileWriter&) = delete;
    ListFileWriter& operator=(const ListFileWriter&) = delete;

    /// Opens `path` for writing: a new file is created, an existing regular file truncated.
    /// A symbolic link (or other reparse point) at `path` is never followed and counts as a
    /// file that cannot be opened, as do a directory, a pipe or a device. The file is not
    /// inherited by programs started later. False when it cannot be opened; what stands at
    /// `path` is then left as it was.
    bool Open(const std::string& path);

    bool IsOpen() const { return file_ != nullptr; }

    /// Writes `text` and a line end (CR LF on Windows, LF elsewhere) and flushes the line to
    /// the system. Does nothing when the file is not open.
    void WriteLine(const std::string& text);

    /// Closes the file; does nothing when it is not open.
    void Close();

private:
    std::FILE* file_ = nullptr;
};

#pragma once

#include <string>

/// A fresh, empty folder for one test, below the current directory's "scratch" folder;
/// removed with everything in it when the object ends.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::string& testName);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    /// The folder's absolute path, without a trailing separator.
    const std::string& Path() const { return path_; }
    /// Path() + separator + relative.
    std::string operator/(const std::string& relative) const;
    /// Writes `content` to the file `relative` (binary: no line-end translation), creating
    /// the folders on the way; returns its full path.
    std::string WriteFile(const std::string& relative, const std::string& content) const;

private:
    std::string path_;
};

/// The whole content of a file, or the empty text when it cannot be read.
std::string ReadWholeFile(const std::string& path);

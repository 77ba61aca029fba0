#pragma once

#include <cstdio>
#include <functional>
#include <string>

/// The files a run of Tavk writes for itself (the run via file and the run list file): where a
/// temporary name is made, whether a name is taken, exclusive creation, opening without
/// following links, writing as text and deletion.

/// The folder in which temporary names are made: TMP when it names an existing directory;
/// otherwise on Windows the root "\" of the current drive, on POSIX TMPDIR when it names an
/// existing directory, else /tmp when it exists; otherwise ".".
std::string TemporaryNameDirectory();

/// True when anything of that name exists: a file, a directory, or a symbolic link, also one
/// whose target is missing.
bool PathExists(const std::string& path);

/// How an exclusive creation ended.
enum class CreationResult {
    kCreated,      ///< the file is new and open for writing
    kNameTaken,    ///< something of that name exists; nothing was opened, changed or followed
    kNameTooLong,  ///< the name is longer than the platform accepts for a path
    kFailed,       ///< any other refusal (no such folder, no permission, ...)
};

/// A text file that Tavk writes: each "\n" becomes CR LF on Windows and stays LF elsewhere.
/// Closed at the end of the scope.
class TextFileWriter {
public:
    TextFileWriter() = default;
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    /// Creates the file `path` anew and opens it for writing. An existing file, directory or
    /// symbolic link of that name is never opened, truncated or followed: the result is then
    /// kNameTaken.
    CreationResult CreateExclusively(const std::string& path);

    /// Opens `path` for writing: a new file is created, an existing regular file truncated.
    /// A symbolic link (or other reparse point) at `path` is never followed and counts as a
    /// file that cannot be opened, as do a directory, a pipe or a device. The file is not
    /// inherited by programs started later. False when it cannot be opened; what stands at
    /// `path` is then left as it was.
    ///
    /// On POSIX the file is the current user's alone (mode 0600): an existing file that
    /// another user owns or that its group or others may open is first replaced by a new one,
    /// made under a name nobody can predict beside it and renamed over it, so that nobody who
    /// opened the old one can read the new one or lock it.
    ///
    /// The file is held exclusively until it is closed or the process ends, however it ends:
    /// while another process (another run of Tavk) holds it so, this call waits, calling
    /// `onLongWait` once when it has waited for more than a second, and truncates the file
    /// only once it holds it. Readers are not kept out.
    bool OpenReplacing(const std::string& path, const std::function<void()>& onLongWait = {});

    bool IsOpen() const { return file_ != nullptr; }
    /// Writes `text`; does nothing when the file is not open. False when the system did not
    /// take all of it (a full disk, say).
    bool Write(const std::string& text);
    /// Writes `text` and a line end, and passes the line on to the system at once (a tool
    /// may read the file while it is still open). Does nothing when the file is not open.
    /// False when the system did not take all of it.
    bool WriteLine(const std::string& text);
    /// Flushes and closes the file; does nothing when it is not open. False when a write
    /// since the opening failed or the flushing or closing failed: the file on disk is then
    /// incomplete.
    bool Close();

private:
    /// Holds the open file exclusively, as OpenReplacing describes; false when it cannot.
    bool HoldExclusively(const std::function<void()>& onLongWait);

    std::FILE* file_ = nullptr;
    bool failed_ = false;  ///< a write since the opening failed
};

/// Deletes the file `path` (the run via file at the end of a run, or the args file that
/// -resetargs names); false when it could not be deleted (a missing file included).
bool RemoveFile(const std::string& path);

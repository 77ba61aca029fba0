#pragma once

// What the fuzz targets that read files share: a work folder of their own as the current
// directory, the input cut into the files of a small fixture, and a guard against inputs
// that could name a file whose reading never ends or blocks.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

/// Makes a fresh folder under the system's temporary folder the current directory; it is
/// removed at exit.
inline void EnterWorkFolder(const std::string& targetName) {
    namespace fs = std::filesystem;
    std::random_device random;
    const fs::path folder =
        fs::temp_directory_path() / ("tavk-" + targetName + "-" + std::to_string(random()));
    fs::create_directories(folder);
    fs::current_path(folder);
    static const fs::path removeAtExit = folder;
    std::atexit([] {
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(removeAtExit, ignored);
    });
}

/// The input cut at its zero bytes into at most `count` pieces; the last piece keeps any
/// further zero bytes. Missing pieces are empty.
inline std::vector<std::string> SplitInput(const std::string& input, size_t count) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (pieces.size() + 1 < count && start <= input.size()) {
        size_t end = input.find('\0', start);
        if (end == std::string::npos) break;
        pieces.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    pieces.push_back(start <= input.size() ? input.substr(start) : std::string());
    pieces.resize(count);
    return pieces;
}

/// Writes `content` to `path` (relative to the work folder), creating its folder.
inline void WriteFixtureFile(const std::string& path, const std::string& content) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

/// Devices, process files, sockets and pipes could be read without end or block the
/// reader; an input that might name one is not tried. Names are compared in lower case,
/// since the readers lower-case some of them.
inline bool MayNameASpecialFile(const std::string& input) {
    std::string folded = input;
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const char* part : {"dev", "proc", "sys", "run", "fd", "tty", "pipe", "fifo"}) {
        if (folded.find(part) != std::string::npos) return true;
    }
    return false;
}

/// The longest line the file readers accept while fuzzing: short, so that inputs reach the
/// refusal of a longer line.
constexpr size_t kFuzzLineLimit = 64;

/// True when `text` holds a line longer than `limit`, a line's length leaving out its line
/// feed and a CR right before it (or right at the end of the text), as the readers count.
inline bool HasLineLongerThan(const std::string& text, size_t limit) {
    size_t start = 0;
    while (start < text.size()) {
        size_t feed = text.find('\n', start);
        size_t end = feed == std::string::npos ? text.size() : feed;
        size_t length = end - start;
        if (length > 0 && text[end - 1] == '\r') --length;
        if (length > limit) return true;
        if (feed == std::string::npos) break;
        start = feed + 1;
    }
    return false;
}

/// Splits the input into one file per name and writes them into the work folder. False,
/// with nothing written, when the input might name a special file.
template <size_t N>
bool WriteFixtureFiles(const std::string& input, const char* const (&names)[N]) {
    if (MayNameASpecialFile(input)) return false;
    const std::vector<std::string> pieces = SplitInput(input, N);
    for (size_t i = 0; i < pieces.size(); ++i) WriteFixtureFile(names[i], pieces[i]);
    return true;
}

}  // namespace fuzz

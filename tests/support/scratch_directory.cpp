/*
 * Makes a per-test folder below scratch in the current directory, builds paths and writes files
 * inside it, and reads whole files back.
 */
#include "support/scratch_directory.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/path_separator.h"

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory(const std::string& testName) {
    fs::path base = fs::absolute("scratch") / testName;
    std::error_code ignored;
    // Leftovers from an earlier run of the same test are removed first, with errors ignored.
    // create_directories throws if the folder cannot be made.
    fs::remove_all(base, ignored);
    fs::create_directories(base);
    path_ = base.string();
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ScratchDirectory::operator/(const std::string& relative) const {
    return path_ + kPathSeparator + relative;
}

std::string ScratchDirectory::WriteFile(const std::string& relative,
                                        const std::string& content) const {
    fs::path full = fs::path(path_) / relative;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << content;
    return full.string();
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // A file that failed to open yields no bytes here, so the result is empty text.
    content << in.rdbuf();
    return content.str();
}

/*
 * Helpers for the benchmarks' files. WriteFile makes any missing parent folders and ends the
 * process with status 1 when the stream fails. ReadFile returns whatever the stream yields.
 * CopyProgram overwrites its target and adds owner read, write and execute.
 */
#include "installation.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;

void WriteFile(const std::string& path, const std::string& content) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
    if (!out) {
        std::cerr << "tavk_bench: cannot write " << path << "\n";
        std::exit(1);
    }
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void CopyProgram(const std::string& from, const std::string& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all, fs::perm_options::add);
}

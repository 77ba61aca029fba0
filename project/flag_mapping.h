#pragma once

#include <set>
#include <string>
#include <vector>

#include "project/compilation_database.h"

/// What a compile entry's flags become in the kit's options.
///
/// -I and -iquote (joined or with the folder as the next word) become -i with the folder made
/// absolute against the entry's directory. -isystem and -idirafter name folders of system
/// headers, which the engine does not read (it knows the standard and common libraries by
/// their configuration, and reads no system header when it reads a database itself either),
/// so they are not passed on: the project's findings stay those in its own code. -D becomes
/// -d; -U takes
/// back the defines of that name given before it, as the compiler does; the first -include
/// becomes -fi (the kit reads one; a further one is ignored). The language is the one -x
/// names, else the file's: .c is C (ZAR), .cc .cpp .cxx .c++ and .C are C++ (ZODED); any
/// other entry is no source of the kit's. Every other flag (-std, -O, -W, -f, -m, ...) does
/// not reach the engine, which analyses every source with its own language standard.

/// The kit's options of one source; equal settings share one via group.
struct KitSettings {
    std::vector<std::string> includeFolders;  ///< absolute, each once, in order
    std::vector<std::string> defines;         ///< NAME or NAME=VALUE, in order
    std::string forceInclude;                 ///< absolute, or empty

    bool operator<(const KitSettings& other) const;
    bool operator==(const KitSettings& other) const;
};

/// One compile entry as the kit sees it.
struct MappedSource {
    std::string file;     ///< absolute
    std::string product;  ///< "ZAR" for C, "ZODED" for C++, empty for no source of the kit's
    KitSettings settings;
    /// The language standard its last -std names ("c11", "gnu++17"), or empty. It reaches
    /// the clang static analyzer only (see ProjectPlan); cppcheck keeps its own.
    std::string standard;
};

/// Maps `entry`. The flags that do not reach the engine are added to `ignored` (a flag
/// with its value when the value is part of the word, as "-std=c99"; without the next word
/// that is its value, as "-o").
MappedSource MapCompileEntry(const CompileEntry& entry, std::set<std::string>& ignored);

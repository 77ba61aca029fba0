#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

/// Whether two open files are one and the same file of the file system, whatever names
/// they were opened under.

/// What tells one file of the file system from every other: the device (volume) and the
/// file's number on it. Two open files are the same file exactly when their identities are
/// equal, so a set of identities answers "is this one of those files" in one look-up.
struct FileIdentity {
    uint64_t device = 0;
    uint64_t number = 0;
    bool operator==(const FileIdentity& other) const {
        return device == other.device && number == other.number;
    }
    bool operator<(const FileIdentity& other) const {
        return device != other.device ? device < other.device : number < other.number;
    }
};

/// The identity of the open file `file`; nothing when it is null or the system cannot tell.
std::optional<FileIdentity> IdentityOfOpenFile(std::FILE* file);

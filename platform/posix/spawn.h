#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/process.h"

/// Pieces shared by the POSIX code that starts programs with posix_spawn.

/// The file actions of one spawn, released at the end of the scope.
class SpawnActions {
public:
    SpawnActions() { posix_spawn_file_actions_init(&actions_); }
    ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
    SpawnActions(const SpawnActions&) = delete;
    SpawnActions& operator=(const SpawnActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_;
};

/// The spawn attributes of one spawn, released at the end of the scope.
class SpawnAttributes {
public:
    SpawnAttributes() { posix_spawnattr_init(&attributes_); }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    posix_spawnattr_t* get() { return &attributes_; }

private:
    posix_spawnattr_t attributes_;
};

/// True when something exists under `path` (following links).
inline bool FileExists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

/// A child's exit status as Tavk reports it: its exit code, or 128 + the signal that ended it.
inline uint32_t DecodeStatus(int status) {
    if (WIFEXITED(status)) return static_cast<uint32_t>(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return 128u + static_cast<uint32_t>(WTERMSIG(status));
    return 0;
}

/// Starts the executable file `program` (an absolute path) with `arguments` as its argument
/// list, as RunProcess describes for a command line once it is split and its program found.
ProcessOutcome SpawnProgram(const std::string& program, std::vector<std::string> arguments,
                            const std::string& workingDirectory, bool wait,
                            const std::vector<std::string>* environment);

/*
 * Reads and sets variables in the Win32 process environment block, keeping the C runtime's copy in
 * step, and builds a child's environment from a copy of that block.
 */
#include "platform/environment_variables.h"

#include <windows.h>

#include <stdlib.h>

#include <vector>

std::string ReadEnvironmentVariable(const std::string& name) {
    // The process's environment block, which CreateProcessA hands on to children.
    std::vector<char> buffer(256);
    for (;;) {
        DWORD length = GetEnvironmentVariableA(name.c_str(), buffer.data(),
                                               static_cast<DWORD>(buffer.size()));
        if (length == 0) return "";
        if (length < buffer.size()) return std::string(buffer.data(), length);
        // A buffer that is too small gets back the size needed, terminator included, so the next
        // call fits. A result of 0 means a missing or empty variable.
        buffer.resize(length);
    }
}

bool SetEnvironmentText(const std::string& assignment) {
    size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    std::string name = assignment.substr(0, equals);
    std::string value = assignment.substr(equals + 1);
    // The C runtime's copy (getenv) and the block that children inherit; "name=" removes.
    bool runtime = _putenv(assignment.c_str()) == 0;
    bool block =
        SetEnvironmentVariableA(name.c_str(), value.empty() ? nullptr : value.c_str()) != 0;
    // Removing a variable the block lacks fails there but still counts as done.
    return runtime && (block || value.empty());
}

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& assignments) {
    std::vector<std::string> block;
    char* strings = GetEnvironmentStringsA();
    if (strings != nullptr) {
        // The block is a run of zero-terminated texts ending in an empty one; each step skips the
        // copied text and its zero.
        for (const char* entry = strings; *entry != '\0'; entry += block.back().size() + 1) {
            block.emplace_back(entry);
        }
        FreeEnvironmentStringsA(strings);
    }
    OverlayAssignments(block, assignments, true);
    return block;
}

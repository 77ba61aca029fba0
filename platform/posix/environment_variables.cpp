/*
 * Reads and sets variables with getenv, setenv and unsetenv. EnvironmentWith copies environ and
 * overlays the assignments, comparing names exactly.
 */
#include "platform/environment_variables.h"

#include <stdlib.h>

std::string ReadEnvironmentVariable(const std::string& name) {
    const char* value = getenv(name.c_str());
    return value != nullptr ? value : "";
}

bool SetEnvironmentText(const std::string& assignment) {
    size_t equals = assignment.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    std::string name = assignment.substr(0, equals);
    std::string value = assignment.substr(equals + 1);
    // "A=" removes A rather than storing an empty value; setenv's final 1 overwrites any existing
    // value.
    if (value.empty()) return unsetenv(name.c_str()) == 0;
    return setenv(name.c_str(), value.c_str(), 1) == 0;
}

extern char** environ;

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& assignments) {
    std::vector<std::string> block;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        block.emplace_back(*entry);
    }
    OverlayAssignments(block, assignments, false);
    return block;
}

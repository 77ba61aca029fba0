/*
 * Lays "name=value" assignments over an environment block in place. For each assignment, NameOf
 * takes its name, upper-cased when case is ignored, and every entry is scanned. The first entry
 * with that name is overwritten and any later ones are erased. An assignment with an empty value
 * erases them all.
 */
#include "platform/environment_variables.h"

#include "platform/ascii_case.h"

namespace {

/// The name of a "name=value" text; a text without "=" is all name.
std::string NameOf(const std::string& text, bool ignoreCase) {
    std::string name = text.substr(0, text.find('='));
    if (ignoreCase) {
        for (char& c : name) c = AsciiUpper(c);
    }
    return name;
}

}  // namespace

void OverlayAssignments(std::vector<std::string>& block,
                        const std::vector<std::string>& assignments, bool ignoreCase) {
    for (const std::string& assignment : assignments) {
        const size_t equals = assignment.find('=');
        // An assignment without "=" or with an empty name is skipped.
        if (equals == std::string::npos || equals == 0) continue;
        const std::string name = NameOf(assignment, ignoreCase);
        const bool removes = equals + 1 == assignment.size();
        bool placed = false;
        for (auto entry = block.begin(); entry != block.end();) {
            // Windows keeps per-drive folders as "=C:=C:\..."; their name is not empty.
            if (entry->empty() || NameOf(*entry, ignoreCase) != name) {
                ++entry;
            } else if (removes || placed) {
                entry = block.erase(entry);
            } else {
                *entry = assignment;
                placed = true;
                ++entry;
            }
        }
        if (!removes && !placed) block.push_back(assignment);
    }
}

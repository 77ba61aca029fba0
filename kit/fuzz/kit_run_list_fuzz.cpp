// The run list reader over arbitrary bytes: every entry it accepts has a name, and the
// folder of each entry's -op line can be taken whatever the line holds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/run_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<RunListEntry> entries;
    std::string problem;
    const bool read = ParseRunList(input, entries, problem);
    if (!read && (!entries.empty() || problem.empty())) __builtin_trap();
    for (const RunListEntry& entry : entries) {
        if (entry.file.empty()) __builtin_trap();
        OutputFolderOfOpLine(entry.opLine);
    }
    return 0;
}

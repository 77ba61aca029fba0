/*
 * Reads a run list's line pairs into entries, and finds the output folder named by one -op line.
 * ParseRunList walks the lines two at a time and stops at the first bad pair. OutputFolderOfOpLine
 * works on a single -op line and needs nothing from the parse.
 */
#include "kit/run_list.h"

#include "kit/kit_files.h"
#include "options/argument_reader.h"
#include "platform/ascii_text.h"

bool ParseRunList(const std::string& text, std::vector<RunListEntry>& entries,
                  std::string& problem) {
    entries.clear();
    const std::vector<std::string> lines = SplitLines(text);
    // Each source takes two lines, so i always points at a pair's first line: its -op line, or an
    // empty one.
    for (size_t i = 0; i < lines.size(); i += 2) {
        const std::string lineNumber = std::to_string(i + 1);
        if (!lines[i].empty() && lines[i].compare(0, 3, "-op") != 0) {
            problem = "line " + lineNumber + " should be an -op line or empty";
        } else if (i + 1 == lines.size()) {
            problem = "line " + lineNumber + " has no source name after it";
        } else {
            const std::string& name = lines[i + 1];
            const size_t first = name.find('"');
            const size_t last = name.rfind('"');
            // The name needs two separate quotes with something between them. One quote gives last
            // == first, and "" gives last == first + 1.
            if (first == std::string::npos || last == first || last == first + 1) {
                problem = "line " + std::to_string(i + 2) + " should be a source name in quotes";
            } else {
                // The name runs from the first quote to the last, so x "a"b" y gives a"b.
                entries.push_back({lines[i], name.substr(first + 1, last - first - 1)});
                continue;
            }
        }
        // Any failure empties the list, so the caller never gets half of a run list.
        entries.clear();
        return false;
    }
    return true;
}

std::string OutputFolderOfOpLine(const std::string& opLine) {
    if (opLine.compare(0, 3, "-op") != 0) return std::string();
    std::string rest = ExpandText(opLine.substr(3), true, true, false);
    if (!rest.empty() && rest[0] == '=') {
        rest.erase(0, 1);
    } else {
        const size_t word = rest.find_first_not_of(" \t");
        // With no "=", the leading blanks are dropped, so "-op  out" leaves "out". A rest made
        // only of blanks becomes empty.
        rest.erase(0, word == std::string::npos ? rest.size() : word);
    }
    if (!rest.empty() && (rest[0] == '"' || rest[0] == '\'')) {
        const size_t close = rest.find(rest[0], 1);
        // A quote that is never closed takes the rest of the text.
        return rest.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    // Unquoted, the folder ends at the first blank, tab or CR, so "=out dir" gives "out".
    return rest.substr(0, rest.find_first_of(" \t\r"));
}

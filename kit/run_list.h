#pragma once

#include <string>
#include <vector>

/// The run list file as kafnel.exe and selvot.exe read it: two lines per source, its -op
/// line (empty when its via file has none) and its name in double quotes, in run order.

struct RunListEntry {
    std::string opLine;
    std::string file;  ///< the name between the first and the last double quote
};

/// Reads the text of a run list file (LF or CR LF line ends). False, with `problem` naming
/// the first bad line, when a name line is not quoted, a first line of a pair is neither
/// empty nor an -op line, or the last pair is incomplete; `entries` is then empty.
bool ParseRunList(const std::string& text, std::vector<RunListEntry>& entries,
                  std::string& problem);

/// The folder that an -op line names, as an analyser reads it: the text after "-op" (after
/// one "=", or after blanks as the next word), in quotes or up to a blank, with $NAME
/// references replaced. The empty text for an empty line or one that names nothing.
std::string OutputFolderOfOpLine(const std::string& opLine);

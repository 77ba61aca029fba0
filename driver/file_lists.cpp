#include "driver/file_lists.h"

#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "driver/settings.h"
#include "driver/text_lines.h"
#include "platform/ascii_case.h"
#include "platform/same_file.h"

namespace {

/// An args file whose lines are being handled right now.
struct ArgsFileBeingRead {
    std::FILE* file;
    std::size_t contentKey;  ///< equal for equal contents, to rule most files out cheaply
};

/// The args files being read right now, outermost first. An args file is known by the open
/// file itself, not by its name, so that another spelling of the same file (a relative
/// name, "./", a link, other letter case on Windows) is recognised too. Asking the system
/// whether two open files are one is slow on some platforms, so it is asked only about
/// files of equal contents; a long chain of args files then costs little per file.
std::vector<ArgsFileBeingRead> g_argsFilesBeingRead;

/// Keeps an args file on the list above while its lines are handled.
class ArgsFileInProgress {
public:
    explicit ArgsFileInProgress(const ArgsFileBeingRead& file) {
        g_argsFilesBeingRead.push_back(file);
    }
    ~ArgsFileInProgress() { g_argsFilesBeingRead.pop_back(); }
    ArgsFileInProgress(const ArgsFileInProgress&) = delete;
    ArgsFileInProgress& operator=(const ArgsFileInProgress&) = delete;
};

bool IsBeingRead(const ArgsFileBeingRead& file) {
    for (const ArgsFileBeingRead& other : g_argsFilesBeingRead) {
        if (other.contentKey == file.contentKey && SameOpenFile(file.file, other.file)) {
            return true;
        }
    }
    return false;
}

std::size_t ContentKey(const std::vector<std::string>& lines) {
    std::size_t key = lines.size();
    for (const std::string& line : lines) {
        key = key * 31 + std::hash<std::string>()(line);
    }
    return key;
}

/// Handles one line of an args file: any text, a dash, the option name, one blank and the
/// argument, which is kept as it stands (blanks and quotes included). Only the space ends
/// the name; a tab stays part of it.
///
/// A line that holds the option name alone (no blank, no argument) hands the handler the
/// empty argument, exactly as the same line with a blank at its end would: a flag option
/// acts, a value option takes the empty value (-args and -list then report that nothing can
/// be opened). So every option named in an args file is acted on, unlike an option written
/// last on the command line, which has no argument after it.
void HandleArgsLine(const std::string& line) {
    size_t dash = line.find('-');
    if (dash == std::string::npos) return;
    size_t blank = line.find(' ', dash + 1);
    std::string name = line.substr(dash + 1, blank == std::string::npos ? std::string::npos
                                                                        : blank - dash - 1);
    std::string argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);
    LowerCaseInPlace(name);
    const DriverOption* option = FindDriverOption(name);
    // A failing nested -args or -list has written its message; reading goes on.
    if (option != nullptr) option->handler(argument.c_str());
}

}  // namespace

bool ReadArgsFile(const char* fileName) {
    g_argsFile = fileName;
    // On the heap, so that a long chain of args files naming each other needs little stack.
    auto file = std::make_unique<TextFileReader>(fileName);
    if (!file->IsOpen()) {
        if (g_resetArgs) {
            WriteMessageLine(std::cerr, g_failMessage);
        } else {
            WriteMessageLine(std::cerr, g_failMessage + fileName);
        }
        return false;
    }
    // All lines are read before the first is handled: the file's contents tell whether it
    // may be one of the args files being read already.
    std::vector<std::string> lines;
    std::string line;
    while (file->ReadLine(line)) lines.push_back(line);
    ArgsFileBeingRead thisFile = {file->File(), ContentKey(lines)};
    if (IsBeingRead(thisFile)) {
        WriteMessageLine(std::cerr,
                         std::string("Args file already being read, skipped: ") + fileName);
        return true;
    }
    ArgsFileInProgress inProgress(thisFile);
    for (const std::string& optionLine : lines) HandleArgsLine(optionLine);
    return true;
}

std::optional<std::string> FirstOpLine(const std::string& name) {
    TextFileReader via(name);
    std::string line;
    while (via.ReadLine(line)) {
        if (line.compare(0, 3, "-op") == 0) return line;
    }
    return std::nullopt;
}

bool ReadListFile(const char* fileName) {
    g_listFile = fileName;
    StripQuotes(*g_listFile);
    TextFileReader list(*g_listFile);
    if (!list.IsOpen()) {
        WriteMessageLine(std::cerr, "Cannot open File: " + *g_listFile);
        return false;
    }
    // The working entry keeps its via line and -op line from one source line to the next;
    // its copies in g_fileList share them.
    FileEntry entry;
    std::string line;
    while (list.ReadLine(line)) {
        if (line.empty()) continue;
        if (line.compare(0, 4, "-via") == 0) {
            entry.viaLine = line;
            // Without quotes the name keeps the blank after "-via" and is not found.
            std::string viaName = line.substr(4);
            StripQuotes(viaName);
            // A via file without one leaves the entry the -op line it had.
            if (std::optional<std::string> opLine = FirstOpLine(viaName)) entry.opLine = *opLine;
            continue;
        }
        StripQuotes(line);
        if (line.empty()) continue;
        entry.file = line;
        g_fileList.push_front(entry);
    }
    return true;
}

#include "driver/file_lists.h"

#include <iostream>
#include <optional>
#include <set>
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
    std::optional<FileIdentity> identity;  ///< nothing when the system cannot tell
    std::vector<std::string> lines;
    size_t next = 0;  ///< the line to handle next
};

/// The args files being read right now, outermost first. A nested args file is not read
/// by a nested call: its lines go on top of this stack and the outermost call handles them
/// before the rest of the file that named it, so a chain of any depth needs no more stack
/// and no file stays open.
std::vector<ArgsFileBeingRead> g_argsFilesBeingRead;

/// The identities of the files above. An args file is known by its identity, not by its
/// name, so that another spelling of the same file (a relative name, "./", a link, other
/// letter case on Windows) is recognised too.
std::set<FileIdentity> g_argsFileIdentities;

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

/// Handles the lines of every args file on the stack, the newest first, until it is empty.
void HandleArgsFiles() {
    while (!g_argsFilesBeingRead.empty()) {
        ArgsFileBeingRead& top = g_argsFilesBeingRead.back();
        if (top.next == top.lines.size()) {
            if (top.identity) g_argsFileIdentities.erase(*top.identity);
            g_argsFilesBeingRead.pop_back();
            continue;
        }
        // Moved out first: handling the line may put another file on the stack.
        const std::string line = std::move(top.lines[top.next++]);
        HandleArgsLine(line);
    }
}

}  // namespace

bool ReadArgsFile(const char* fileName) {
    g_argsFile = fileName;
    ArgsFileBeingRead thisFile;
    {
        TextFileReader file(fileName);
        if (!file.IsOpen()) {
            if (g_resetArgs) {
                WriteMessageLine(std::cerr, g_failMessage);
            } else {
                WriteMessageLine(std::cerr, g_failMessage + fileName);
            }
            return false;
        }
        thisFile.identity = IdentityOfOpenFile(file.File());
        if (thisFile.identity && g_argsFileIdentities.count(*thisFile.identity) != 0) {
            WriteMessageLine(std::cerr,
                             std::string("Args file already being read, skipped: ") + fileName);
            return true;
        }
        std::string line;
        while (file.ReadLine(line)) thisFile.lines.push_back(line);
        if (file.LineTooLong()) {
            ReportLineTooLong(fileName);
            return false;
        }
    }
    if (thisFile.identity) g_argsFileIdentities.insert(*thisFile.identity);
    g_argsFilesBeingRead.push_back(std::move(thisFile));
    // A nested args file is handled by the outermost call, which is handling lines now.
    if (g_argsFilesBeingRead.size() == 1) HandleArgsFiles();
    return true;
}

std::optional<std::string> FirstOpLine(const std::string& name) {
    TextFileReader via(name);
    std::string line;
    while (via.ReadLine(line)) {
        if (line.compare(0, 3, "-op") == 0) return line;
    }
    if (via.LineTooLong()) ReportLineTooLong(name);
    return std::nullopt;
}

bool ReadListFile(const char* fileName) {
    g_listFile = fileName;
    StripQuotes(*g_listFile);
    if (!AcceptFileName(*g_listFile)) return false;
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
        // A name ends at its first zero byte, as it does on a command line: the run list
        // file then names what the tools receive.
        size_t zero = line.find('\0');
        if (zero != std::string::npos) line.erase(zero);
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
    if (list.LineTooLong()) {
        ReportLineTooLong(*g_listFile);
        return false;
    }
    return true;
}

/*
 * Joins argument lists into quoted Windows command lines and runs them through RunProcess.
 * RunProgram waits for the program, and StartProgram gives it three seconds. OwnProgramPath finds
 * the path of this program.
 */
#include "platform/program_start.h"

#include <windows.h>

#include "platform/command_line_split.h"

namespace {

/// Windows passes a command line: each argument quoted so that the C runtime splits it back.
std::string CommandLineOf(const std::vector<std::string>& arguments) {
    std::string commandLine;
    for (const std::string& argument : arguments) {
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += QuoteCommandLineArgument(argument);
    }
    return commandLine;
}

ProcessOutcome NotFound() {
    ProcessOutcome outcome;
    outcome.errorNumber = ERROR_FILE_NOT_FOUND;
    return outcome;
}

}  // namespace

ProcessOutcome RunProgram(const std::vector<std::string>& arguments,
                          const std::string& workingDirectory,
                          const std::vector<std::string>* environment) {
    // An empty list starts nothing and reports ERROR_FILE_NOT_FOUND.
    if (arguments.empty()) return NotFound();
    return RunProcess(CommandLineOf(arguments), workingDirectory, true, environment);
}

ProcessOutcome StartProgram(const std::vector<std::string>& arguments,
                            const std::string& workingDirectory) {
    if (arguments.empty()) return NotFound();
    return RunProcess(CommandLineOf(arguments), workingDirectory, false);
}

std::string OwnProgramPath() {
    char path[MAX_PATH + 1];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    // A length that fills the buffer means the path was cut, so it gives an empty text, as a
    // failure does.
    if (length == 0 || length >= sizeof path) return std::string();
    return std::string(path, length);
}

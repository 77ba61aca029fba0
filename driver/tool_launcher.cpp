#include "driver/tool_launcher.h"

#include <iostream>

#include "driver/settings.h"
#include "driver/text_lines.h"
#include "platform/path_separator.h"
#include "platform/process.h"

std::string ComposeCommandLine(const std::string& directory, const std::string& program,
                               const std::string& parameters) {
    return '"' + directory + kPathSeparator + program + "\" " + parameters;
}

uint32_t RunTool(const std::string& directory, const std::string& program,
                 const std::string& parameters, const std::string& workingDirectory, bool wait) {
    std::string commandLine = ComposeCommandLine(directory, program, parameters);
    if (g_debug) WriteMessageLine(std::cerr, "Command Line: " + commandLine);

    ProcessOutcome outcome = RunProcess(commandLine, workingDirectory, wait);
    if (!outcome.started) {
        WriteMessageLine(std::cerr, "Failed to run " + directory + kPathSeparator + program);
        WriteMessageLine(std::cerr, "Error Code: " + std::to_string(outcome.errorNumber));
        return 0;
    }
    return outcome.exitCode;
}

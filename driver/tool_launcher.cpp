#include "driver/tool_launcher.h"

#include <iostream>

#include "driver/settings.h"
#include "platform/path_separator.h"
#include "platform/process.h"

static_assert(kStillActive == kProcessStillRunning, "one code for a child that still runs");

std::string ComposeCommandLine(const std::string& directory, const std::string& program,
                               const std::string& parameters) {
    return '"' + directory + kPathSeparator + program + "\" " + parameters;
}

uint32_t RunTool(const std::string& directory, const std::string& program,
                 const std::string& parameters, const std::string& workingDirectory, bool wait) {
    std::string commandLine = ComposeCommandLine(directory, program, parameters);
    if (g_debug) std::cerr << "Command Line: " << commandLine << "\n" << std::flush;

    ProcessOutcome outcome = RunProcess(commandLine, workingDirectory, wait);
    if (!outcome.started) {
        std::cerr << "Failed to run " << directory << kPathSeparator << program << "\n"
                  << std::flush;
        std::cerr << "Error Code: " << outcome.errorNumber << "\n" << std::flush;
        return 0;
    }
    return outcome.exitCode;
}

/*
 * Builds the quoted command line for a tool and starts it through RunProcess, passing a full
 * environment only when the caller supplies extra variables; a failed start is reported on
 * standard error and turned into the result 0.
 */
#include "driver/tool_launcher.h"

#include <iostream>

#include "driver/run_output.h"
#include "driver/settings.h"
#include "platform/environment_variables.h"
#include "platform/path_separator.h"
#include "platform/process.h"

std::string ComposeCommandLine(const std::string& directory, const std::string& program,
                               const std::string& parameters) {
    // Only the program path is quoted, so a directory with blanks stays one word; for example
    // "C:\T", "a.exe" and "-x" give the quoted "C:\T", separator, "a.exe", then " -x", and empty
    // parameters still leave the trailing blank.
    return '"' + directory + kPathSeparator + program + "\" " + parameters;
}

uint32_t RunTool(const std::string& directory, const std::string& program,
                 const std::string& parameters, const std::string& workingDirectory, bool wait,
                 const ToolVariables& variables, const std::function<void()>& startOver) {
    std::string commandLine = ComposeCommandLine(directory, program, parameters);
    if (g_debug) WriteRunLine(std::cerr, "Command Line: " + commandLine);

    std::vector<std::string> environment;
    // With no variables a null environment is passed, so the child inherits Tavk's environment as
    // it is.
    if (!variables.empty()) environment = EnvironmentWith(variables);
    ProcessOutcome outcome = RunProcess(commandLine, workingDirectory, wait,
                                        variables.empty() ? nullptr : &environment, startOver);
    if (!outcome.started) {
        WriteRunLine(std::cerr, "Failed to run " + directory + kPathSeparator + program +
                                    "\nError Code: " + std::to_string(outcome.errorNumber));
        return 0;
    }
    return outcome.exitCode;
}

#pragma once

#include <string>
#include <vector>

#include "platform/process.h"

/// Programs started from an argument list, for the programs beside Tavk that start other
/// programs of their own (Tavk itself starts its tools from a command line, process.h).

/// Starts `arguments[0]` (a path; a relative one is taken from the current folder) with
/// `arguments` as its argument list in `workingDirectory`, with `environment` ("name=value"
/// texts, see EnvironmentWith) or, without one, the current process's environment, and
/// waits until it ends. The child inherits the standard input, output and error, and is one
/// of the children an interruption passes on to (interrupt.h). started is false, with the
/// platform's error number, when the program is missing or cannot be executed or the folder
/// cannot be entered; exitCode is as RunProcess reports it.
ProcessOutcome RunProgram(const std::vector<std::string>& arguments,
                          const std::string& workingDirectory,
                          const std::vector<std::string>* environment = nullptr);

/// Starts `arguments[0]` as RunProgram does, with the current process's environment, and
/// waits at most three seconds for it, as RunProcess does without `wait`: exitCode is
/// kProcessStillRunning for a program that still runs, which is then left running. It
/// inherits no open file beyond the standard input, output and error.
ProcessOutcome StartProgram(const std::vector<std::string>& arguments,
                            const std::string& workingDirectory);

/// The full path of the running program's own executable file, or the empty text when the
/// platform cannot tell.
std::string OwnProgramPath();

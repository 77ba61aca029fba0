#pragma once

#include <cstdint>
#include <string>

#include "platform/process.h"

/// Starts `directory` + separator + `program` with the command line
///   "<directory><separator><program>" <parameters>
/// (the blank is always there) in `workingDirectory`, with Tavk's environment. With `wait`
/// it returns the child's exit code once the child has ended; without, it waits at most three
/// seconds and returns kProcessStillRunning for a child that still runs. With -debug the command line
/// is echoed on standard error first. A program that cannot be started gives two lines on
/// standard error ("Failed to run ..." and "Error Code: ...") and the result 0.
uint32_t RunTool(const std::string& directory, const std::string& program,
                 const std::string& parameters, const std::string& workingDirectory, bool wait);

/// The command line RunTool starts: a double quote, `directory`, the separator, `program`,
/// a double quote, a blank and `parameters`.
std::string ComposeCommandLine(const std::string& directory, const std::string& program,
                               const std::string& parameters);

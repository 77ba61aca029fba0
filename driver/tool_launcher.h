#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/process.h"

/// Variables a tool gets over Tavk's own environment, as "name=value" texts (an empty value
/// removes the variable); none: Tavk's environment as it is.
using ToolVariables = std::vector<std::string>;

/// Starts `directory` + separator + `program` with the command line
///   "<directory><separator><program>" <parameters>
/// (the blank is always there) in `workingDirectory`, with Tavk's environment and `variables`
/// over it; Tavk's own environment is not changed, so several threads may start tools at
/// once, each with its own variables. With `wait`
/// it returns the child's exit code once the child has ended; without, it waits at most three
/// seconds and returns kProcessStillRunning for a child that still runs. With -debug the command line
/// is echoed on standard error first. A program that cannot be started gives two lines on
/// standard error ("Failed to run ..." and "Error Code: ...", together) and the result 0.
/// Every line goes out whole (WriteRunLine). `startOver` is called as RunProcess calls it:
/// once the attempt to start is over, before any waiting and before a failure is reported.
uint32_t RunTool(const std::string& directory, const std::string& program,
                 const std::string& parameters, const std::string& workingDirectory, bool wait,
                 const ToolVariables& variables = ToolVariables(),
                 const std::function<void()>& startOver = nullptr);

/// The command line RunTool starts: a double quote, `directory`, the separator, `program`,
/// a double quote, a blank and `parameters`.
std::string ComposeCommandLine(const std::string& directory, const std::string& program,
                               const std::string& parameters);

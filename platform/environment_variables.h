#pragma once

#include <string>

/// Variables of the process environment: reading one, and setting one so that the programs
/// started afterwards inherit it.

/// The value of the variable `name`, or the empty text when it is not set. Windows holds no
/// empty variables, so a variable set to the empty text counts as not set on every platform.
std::string ReadEnvironmentVariable(const std::string& name);

/// Sets a variable from `assignment`, a text "name=value" whose name ends at the first "=",
/// so that child processes started later inherit it. An empty value removes the variable.
/// The platform keeps its own copy of the text. False when the text has no "=" or an empty
/// name, or the platform refused it.
bool SetEnvironmentText(const std::string& assignment);

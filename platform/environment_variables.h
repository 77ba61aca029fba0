#pragma once

#include <string>
#include <vector>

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

/// The environment a program started now would inherit, as "name=value" texts, with
/// `assignments` ("name=value", the name ending at the first "=") laid over it: each replaces
/// the variable of its name (names compared as the platform compares them: exactly on POSIX,
/// without regard to case on Windows) or is added at the end, and one with an empty value
/// removes the variable. Tavk's own environment is left as it is, so that programs started at
/// the same time can each be given their own.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& assignments);

/// Lays `assignments` over `block` as EnvironmentWith does; `ignoreCase` compares names
/// without regard to ASCII case. For the platform implementations of EnvironmentWith.
void OverlayAssignments(std::vector<std::string>& block,
                        const std::vector<std::string>& assignments, bool ignoreCase);

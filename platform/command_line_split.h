#pragma once

#include <string>
#include <vector>

/// Splits a command line into its arguments the way the Microsoft C runtime builds argv, so
/// that a tool started on POSIX receives the same arguments as under Windows.
///
/// The first argument, the program, ends at the first blank or tab outside double quotes;
/// its double quotes are removed and its backslashes are kept as they are. The other
/// arguments are separated by blanks and tabs; within them
/// - double quotes group (blanks and tabs inside are kept) and are removed;
/// - inside a quoted part, two double quotes in a row give one literal double quote and the
///   quoted part goes on;
/// - 2n backslashes before a double quote give n backslashes, and the quote groups;
/// - 2n+1 backslashes before a double quote give n backslashes and a literal double quote;
/// - other backslashes are literal.
/// An unterminated quoted part runs to the end of the text. The result always holds the
/// program as its first element (empty for an empty text or one that begins with a blank).
std::vector<std::string> SplitCommandLine(const std::string& commandLine);

/// One argument as it must stand in a Windows command line so that the Microsoft C runtime
/// (and SplitCommandLine, for every argument after the program) reads it back unchanged: as
/// it is when it holds no blank, tab or double quote and is not empty; otherwise in double
/// quotes, with a backslash before each double quote and the backslashes that precede a
/// double quote or the closing quote doubled. Tavk itself does not call it; the tests and
/// their captured runs compose command lines with it.
std::string QuoteCommandLineArgument(const std::string& argument);

#pragma once

#include <string>
#include <vector>

/// Splits `command` into words as the POSIX shell does, without any expansion: blanks
/// (space, tab, line feed) separate words; inside single quotes every character is itself;
/// inside double quotes a backslash keeps its meaning only before $, `, ", \ and a line
/// feed; outside quotes a backslash makes the next character itself, and a backslash before
/// a line feed joins the lines. "" and '' give an empty word. False, with `words` empty,
/// when a quote is left open or the text ends in a lone backslash.
bool SplitShellWords(const std::string& command, std::vector<std::string>& words);

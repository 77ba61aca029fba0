/*
 * Splits a command line into words and quotes single words for one. Words are separated by blanks
 * and tabs outside double quotes. The first word, the program, only toggles quoting on double
 * quotes and keeps backslashes, while later words treat backslashes before a double quote as
 * escapes. SplitCommandLine returns at least one element, the program, which is empty for an empty
 * line or one starting with a blank. QuoteCommandLineArgument writes text that ReadArgument reads
 * back as the same word.
 */
#include "platform/command_line_split.h"

namespace {

bool IsArgumentSeparator(char c) { return c == ' ' || c == '\t'; }

/// Reads the program from `position` on; leaves `position` at the blank or tab after it.
std::string ReadProgram(const std::string& text, size_t& position) {
    std::string program;
    bool quoted = false;
    for (; position < text.size(); ++position) {
        char c = text[position];
        if (c == '"') {
            // Example: "C:\a b\x.exe" -v gives the program C:\a b\x.exe.
            quoted = !quoted;
        } else if (!quoted && IsArgumentSeparator(c)) {
            break;
        } else {
            program += c;
        }
    }
    return program;
}

/// Reads one argument that begins at `position`; leaves `position` after it.
std::string ReadArgument(const std::string& text, size_t& position) {
    std::string argument;
    bool quoted = false;
    while (position < text.size()) {
        char c = text[position];
        if (!quoted && IsArgumentSeparator(c)) break;
        // A run of backslashes counts only before a double quote: three, as in a\\\"b, give one
        // backslash and a literal quote (a\"b), while two give one backslash and leave the quote
        // to toggle quoting. Elsewhere backslashes are kept as written.
        if (c == '\\') {
            size_t backslashes = 0;
            while (position < text.size() && text[position] == '\\') {
                ++backslashes;
                ++position;
            }
            bool beforeQuote = position < text.size() && text[position] == '"';
            if (!beforeQuote) {
                argument.append(backslashes, '\\');
                continue;
            }
            argument.append(backslashes / 2, '\\');
            if (backslashes % 2 == 1) {
                argument += '"';
                ++position;
            }
            // An even count leaves the double quote to group below.
            continue;
        }
        if (c == '"') {
            // Inside quotes a doubled quote gives one literal quote: "a""b" reads as a"b.
            bool doubled = position + 1 < text.size() && text[position + 1] == '"';
            if (quoted && doubled) {
                argument += '"';
                position += 2;
            } else {
                quoted = !quoted;
                ++position;
            }
            continue;
        }
        argument += c;
        ++position;
    }
    return argument;
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& commandLine) {
    size_t position = 0;
    std::vector<std::string> arguments{ReadProgram(commandLine, position)};
    for (;;) {
        while (position < commandLine.size() && IsArgumentSeparator(commandLine[position])) {
            ++position;
        }
        if (position >= commandLine.size()) break;
        arguments.push_back(ReadArgument(commandLine, position));
    }
    return arguments;
}

// Example: a"b becomes "a\"b", and an empty argument becomes "", which reads back as an empty
// word. Trailing backslashes are doubled so they do not escape the closing quote.
std::string QuoteCommandLineArgument(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') backslashes = backslashes * 2 + 1;
        quoted.append(backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

/*
 * Splits a command line into words by the POSIX shell's quoting rules, without expansion, in one
 * pass over the characters. inWord records that a character or a quote has started a word. Because
 * of it, quotes alone still yield an empty word, while a run of blanks yields none.
 */
#include "project/shell_words.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

/// True when a backslash inside double quotes keeps its meaning before `c`.
bool EscapableInDoubleQuotes(char c) {
    return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n';
}

}  // namespace

bool SplitShellWords(const std::string& command, std::vector<std::string>& words) {
    words.clear();
    std::string word;
    bool inWord = false;
    const size_t size = command.size();
    for (size_t i = 0; i < size; ++i) {
        const char c = command[i];
        if (IsBlank(c)) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
            continue;
        }
        if (c == '\\') {
            // A lone backslash at the end fails; the comma operator clears words before returning
            // false.
            if (++i == size) return words.clear(), false;
            // The continue skips marking a word as started, so a backslash and line feed between
            // blanks add no word.
            if (command[i] == '\n') continue;  // a continued line
            word += command[i];
        } else if (c == '\'') {
            const size_t end = command.find('\'', i + 1);
            if (end == std::string::npos) return words.clear(), false;
            // '' appends nothing, yet it marks a word as started, which gives an empty word.
            word.append(command, i + 1, end - i - 1);
            i = end;
        } else if (c == '"') {
            for (++i; i < size && command[i] != '"'; ++i) {
                if (command[i] == '\\' && i + 1 < size && EscapableInDoubleQuotes(command[i + 1])) {
                    // Before an escapable character the backslash is dropped and the character
                    // kept, and an escaped line feed vanishes; before any other character both are
                    // kept.
                    if (command[++i] == '\n') continue;
                }
                word += command[i];
            }
            // Reaching the end without the closing quote fails.
            if (i == size) return words.clear(), false;
        } else {
            word += c;
        }
        inWord = true;
    }
    if (inWord) words.push_back(word);
    return true;
}

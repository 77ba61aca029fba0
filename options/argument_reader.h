#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "options/option_index.h"
#include "platform/files.h"

/// The option library's argument reader: one stream of argument tokens for the whole
/// process, fed first from the rc file, then from the command-line words, and at any point
/// from via files that an option names, which are read in place before the interrupted
/// source goes on. Lines of files pass through comment removal, line continuation and
/// $NAME substitution; tokens know quoting and backslash escapes.
///
/// What a caller that drives the options must do: set `g_argCount`, `g_argVector` (word 0,
/// the program name, is never handed out) and `g_toolName` before the first read; take
/// tokens from `NextToken`; resolve an option word with `FindOption` and hand the text after
/// the matched length to that option's `Parse`; afterwards look at `g_argumentsOk`.

/// Where `NextToken` and `NextChar` take their characters from.
enum InputSource {
    SOURCE_INITIAL = 0,       ///< the file the caller opened, if any; at its end the rc file
    SOURCE_RC_FILE = 1,       ///< the rc file
    SOURCE_COMMAND_LINE = 2,  ///< the command-line words
    SOURCE_VIA_FILE = 3,      ///< a via file
};

/// Size of the line buffer: a logical line holds at most kLineBufferSize - 1 characters.
constexpr int kLineBufferSize = 1024;

/// One open via file's predecessor: the source and the file to go back to when it ends.
struct ViaNode {
    std::unique_ptr<ViaNode> next;  ///< the older node
    InputSource savedSource;
    FileHandle savedFile;
    std::string savedFileName;
};

extern InputSource g_inputSource;
extern int g_argCount;
extern const char* const* g_argVector;
extern int g_nextArgIndex;
/// The tool's name, from which the rc file's name and its path variable are formed.
extern std::string g_toolName;
/// The file that `NextChar` reads, or none; `g_currentFileName` is the name it was opened
/// under (what error messages about its lines show).
extern FileHandle g_currentFile;
extern std::string g_currentFileName;
/// The current logical line after substitution, its length and the next position to read.
extern char g_lineBuffer[kLineBufferSize];
extern int g_linePosition;
extern int g_lineLength;
/// One node per open via file, the newest on top.
extern std::unique_ptr<ViaNode> g_viaStack;
/// Cleared by every argument-reading error; never set back by the reader.
extern bool g_argumentsOk;
/// Whether lines read from files have their $NAME references substituted.
extern bool g_expandVariables;

/// Closes every open file and returns all of the state above to its initial values (no
/// command-line words, an empty tool name).
void ResetArgumentReader();

/// The next token. From the command line: the next word, unchanged. From a file: white
/// space skipped, then characters up to the next white space; a part in double or single
/// quotes runs to the same quote or the end of the line and may hold blanks; a backslash is
/// kept when `literalBackslash`, otherwise it makes the character after it ordinary. The end
/// of a file ends a token as white space does: no token runs on into the source that follows.
/// When the files are exhausted the command line goes on. False, with `out` unchanged, only
/// when the command-line words are exhausted.
bool NextToken(std::string& out, bool literalBackslash);

/// The next character of the file sources (0 to 255), or -1 at the end of them, after which
/// `g_inputSource` is SOURCE_COMMAND_LINE. Lines beginning with '*' are skipped; a line that
/// becomes longer than 1023 characters by continuation or substitution is cut (see
/// ReadLogicalLine), "\nERROR: Line too long in <file>\n\n" goes to standard error and
/// `g_argumentsOk` is cleared. The end of a cut line ends the token being read, even inside
/// a quoted part, so the next line is read as a line of its own.
int NextChar();

/// Reads one logical line of `file` into `buffer` (of `size` bytes): a physical line of at
/// most size - 1 characters, the line feed included when it fits, joined with the following
/// lines while the text's next-to-last character is a backslash (the backslash and the
/// character after it are dropped). A backslash on the last line of the file is dropped and
/// the line ends there. A longer text is cut to size - 1 characters, of which the last is
/// its line feed when it had one; `truncated`, when given, tells whether anything was cut.
/// False at the end of the file (or for a null file).
bool ReadLogicalLine(char* buffer, int size, std::FILE* file, bool* truncated = nullptr);

/// `original` with the expansions ExpandLine makes (same flags, same messages), without
/// its limit: the result may be longer than a line buffer holds. Expansion stops once the
/// result is longer than `limit`.
std::string ExpandText(const std::string& original, bool stopAtNewline, bool expandVariables,
                       bool expandEscapes, size_t limit = std::string::npos);

/// Rewrites `line`, a zero-terminated text in a buffer of kLineBufferSize bytes, in place:
/// with `stopAtNewline` the text from the first line feed on is dropped; with
/// `expandVariables` "$$" gives "$" and "$NAME" or "${NAME}" gives the value of the
/// environment variable NAME (nothing when it is not set; the value is not scanned again);
/// with `expandEscapes` "\n" gives a line feed, "\t" a tab and a backslash before any other
/// character that character. A "${" without its "}" on the line is dropped up to the line's
/// end and "\nERROR: Badly formed variable substitution:\n\t<line>\n" goes to standard
/// output. The result keeps at most kLineBufferSize - 1 characters, the last of them the
/// line's line feed when it had one; false when it was cut.
bool ExpandLine(char* line, bool stopAtNewline, bool expandVariables, bool expandEscapes);

/// Looks for the rc file "." + g_toolName + "rc": in each directory of the variable
/// upper-cased g_toolName + "RCPATH" (separated by ';', an empty element meaning the current
/// directory), then in the current directory, then in the directory that HOME names; only
/// a regular file counts. Makes the first that opens the current file with SOURCE_RC_FILE;
/// without one the source is SOURCE_COMMAND_LINE. A missing rc file is no error.
void OpenRcFile();

/// Opens the via file `path` as named (no search) and makes it the current source; the
/// interrupted source goes on after the via file's end. Only a regular file opens (a device
/// or a pipe could be read without end). When it does not open,
/// "\nERROR: Unable to open <path>\n\n" goes to standard error; when it is a file that is
/// being read already (it would read itself without end), "\nERROR: Recursive via file
/// <path>\n\n". Either clears `g_argumentsOk` and leaves the current source unchanged.
void PushViaFile(const std::string& path);

/// The argument of the option named `optionName` (its full name) whose option word left
/// `rest`: a non-empty rest without one leading '='; otherwise the next token, taken with
/// literal backslashes. When no token is left, "\nERROR: Argument expected after <name>\n\n"
/// goes to standard error, `g_argumentsOk` is cleared and the argument is the empty text.
std::string ReadOptionArgument(const std::string& optionName, const char* rest);

/// The option of the longest name in `index` (`count` entries sorted by byte order) that is
/// a case-insensitive prefix of `text`, with that name's length in `matchedLength`; null
/// with matchedLength 0 when no name is.
C_OptionBase* FindOptionIn(const OptionIndexEntry* index, int count, const char* text,
                           int& matchedLength);

/// FindOptionIn over the current product's option index; null when no product is selected.
C_OptionBase* FindOption(const char* text, int& matchedLength);

/// Where ReadOptionWords hands the tokens, by kind; each handler's result says whether the
/// token was understood.
struct OptionWordHandlers {
    /// A token that is no option word: shorter than two characters or not starting with '-'.
    std::function<bool(const std::string& token)> other;
    /// An option word ("-" and a name) that names no option of the current product.
    std::function<bool(const std::string& token)> unknown;
    /// An option word that FindOption resolved to `option`; `rest` is the text after the
    /// matched name, for the option's Parse.
    std::function<bool(C_OptionBase& option, const char* rest)> option;
};

/// Takes every token (NextToken with literal backslashes) until the command-line words are
/// exhausted and hands each to the handler of its kind, every one of them even after a
/// handler said false. True when every handler said true.
bool ReadOptionWords(const OptionWordHandlers& handlers);

/// Compares two texts with a to z folded to upper case: -1, 0 or 1; a text that is a prefix
/// of the other is the lesser. Part of the option library's interface for the analysers;
/// Tavk itself does not call it.
int CompareNoCase(const char* a, const char* b);

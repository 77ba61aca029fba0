#include "options/argument_reader.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>

#include "environment/paths.h"
#include "environment/products.h"
#include "platform/ascii_case.h"
#include "platform/ascii_text.h"
#include "platform/files.h"
#include "platform/same_file.h"

InputSource g_inputSource = SOURCE_INITIAL;
int g_argCount = 0;
const char* const* g_argVector = nullptr;
int g_nextArgIndex = 1;
std::string g_toolName;
FileHandle g_currentFile;
std::string g_currentFileName;
char g_lineBuffer[kLineBufferSize] = {};
int g_linePosition = 0;
int g_lineLength = 0;
std::unique_ptr<ViaNode> g_viaStack;
bool g_argumentsOk = true;
bool g_expandVariables = true;

namespace {

constexpr size_t kLineLimit = kLineBufferSize - 1;

/// What ReadChar gives once at the end of each file, before the file is closed: a file's end
/// ends the token being read, so that no token runs on into the source that follows. The
/// file stays open until the token is taken, so a via file named by its own last token is
/// recognised as one that is being read.
constexpr int kFileEnd = -2;

/// What ReadChar gives once after the last character of a line that was cut for being too
/// long: it ends the token being read, so that the line after a cut line is read as a line
/// of its own even when the cut took the quote that would have closed a quoted part.
constexpr int kCutLineEnd = -3;

/// True once ReadChar has given kFileEnd for the current file.
bool g_fileEndGiven = false;

/// True while the line in the line buffer is one that was cut and kCutLineEnd is yet to come.
bool g_lineCut = false;

/// The identities of the current file and of the files that via files interrupted, one
/// entry for each time a file is open; a file met again is a recursive via file.
std::multiset<FileIdentity> g_openFileIdentities;

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '_';
}

/// A byte in upper case, as a number for ordering.
unsigned char UpperByte(char c) { return static_cast<unsigned char>(AsciiUpper(c)); }

/// Writes one error message naming `subject` to standard error and clears g_argumentsOk.
void ReportArgumentError(const char* format, const std::string& subject) {
    std::fprintf(stderr, format, subject.c_str());
    std::fflush(stderr);
    g_argumentsOk = false;
}

/// Cuts `line` to its first `limit` characters; with `endsLine` the last of them becomes a
/// line feed, so that the cut line still ends where the next line begins.
void KeepLineStart(std::string& line, size_t limit, bool endsLine) {
    line.resize(limit);
    if (endsLine) line.back() = '\n';
}

/// True when `identity` is that of the current file or of one that a via file interrupted.
bool IsBeingRead(const std::optional<FileIdentity>& identity) {
    return identity && g_openFileIdentities.count(*identity) != 0;
}

/// Makes `file` the current file, opened under `name`, and remembers its identity.
void MakeCurrentFile(FileHandle file, const std::string& name) {
    if (std::optional<FileIdentity> identity = IdentityOfOpenFile(file.get())) {
        g_openFileIdentities.insert(*identity);
    }
    g_currentFile = std::move(file);
    g_currentFileName = name;
}

/// Closes the current file and forgets its identity.
void CloseCurrentFile() {
    if (std::optional<FileIdentity> identity = IdentityOfOpenFile(g_currentFile.get())) {
        auto found = g_openFileIdentities.find(*identity);
        if (found != g_openFileIdentities.end()) g_openFileIdentities.erase(found);
    }
    g_currentFile.reset();
    g_currentFileName.clear();
}

/// Reads the next logical line of the current file that is not a comment into the line
/// buffer, substituted. False at the end of the file.
bool ReadNextLine() {
    for (;;) {
        bool truncated = false;
        if (!ReadLogicalLine(g_lineBuffer, kLineBufferSize, g_currentFile.get(), &truncated)) {
            return false;
        }
        if (g_lineBuffer[0] == '*') continue;
        if (!ExpandLine(g_lineBuffer, false, g_expandVariables, false)) truncated = true;
        if (truncated) ReportArgumentError("\nERROR: Line too long in %s\n\n", g_currentFileName);
        g_lineCut = truncated;
        g_lineLength = static_cast<int>(std::strlen(g_lineBuffer));
        g_linePosition = 0;
        return true;
    }
}

/// Closes the current file and moves on to the source that follows it.
void EndCurrentFile() {
    CloseCurrentFile();
    g_linePosition = 0;
    g_lineLength = 0;
    if (g_inputSource == SOURCE_INITIAL) {
        OpenRcFile();
    } else if (g_inputSource == SOURCE_VIA_FILE && g_viaStack != nullptr) {
        std::unique_ptr<ViaNode> node = std::move(g_viaStack);
        g_viaStack = std::move(node->next);
        g_inputSource = node->savedSource;
        g_currentFile = std::move(node->savedFile);
        g_currentFileName = std::move(node->savedFileName);
    } else {
        g_inputSource = SOURCE_COMMAND_LINE;
    }
}

/// NextChar, except that the end of each file first gives kFileEnd once.
int ReadChar() {
    for (;;) {
        if (g_linePosition < g_lineLength) {
            return static_cast<unsigned char>(g_lineBuffer[g_linePosition++]);
        }
        if (g_lineCut) {
            g_lineCut = false;
            return kCutLineEnd;
        }
        if (g_inputSource == SOURCE_COMMAND_LINE) return -1;
        if (ReadNextLine()) continue;
        if (!g_fileEndGiven) {
            g_fileEndGiven = true;
            return kFileEnd;
        }
        g_fileEndGiven = false;
        EndCurrentFile();
        if (g_inputSource == SOURCE_COMMAND_LINE) return -1;
    }
}

bool EndsInput(int c) { return c == -1 || c == kFileEnd || c == kCutLineEnd; }

/// Moves the characters of the current line that a token takes as they are (no white space,
/// quote or backslash) from the line position to the end of `token` at once, as reading
/// them one by one with ReadChar would.
void TakePlainRun(std::string& token) {
    const int start = g_linePosition;
    while (g_linePosition < g_lineLength) {
        const char c = g_lineBuffer[g_linePosition];
        if (IsWhiteSpace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '\\') {
            break;
        }
        ++g_linePosition;
    }
    token.append(g_lineBuffer + start, static_cast<size_t>(g_linePosition - start));
}

/// The rest of a file token whose first character is `c`.
std::string TakeFileToken(int c, bool literalBackslash) {
    std::string token;
    while (!EndsInput(c) && !IsWhiteSpace(c)) {
        if (c == '"' || c == '\'') {
            const int quote = c;
            for (c = ReadChar(); !EndsInput(c) && c != quote && c != '\n'; c = ReadChar()) {
                token += static_cast<char>(c);
            }
            if (EndsInput(c)) break;
        } else if (c == '\\' && !literalBackslash) {
            c = ReadChar();
            if (EndsInput(c)) break;
            token += static_cast<char>(c);
        } else {
            token += static_cast<char>(c);
            TakePlainRun(token);
        }
        c = ReadChar();
    }
    return token;
}

/// The length of `name` when `text` begins with it, compared as CompareNoCase compares;
/// otherwise std::string::npos.
size_t MatchedPrefixLength(const char* text, const char* name) {
    size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (AsciiUpper(text[i]) != AsciiUpper(name[i])) return std::string::npos;
    }
    return i;
}

/// True when ExpandLine would leave `line` as it is: nothing to substitute, no escape to
/// take, no line feed to stop at, and no more than the line limit.
bool NeedsNoExpansion(const char* line, bool stopAtNewline, bool expandVariables,
                      bool expandEscapes) {
    size_t length = 0;
    for (; line[length] != '\0'; ++length) {
        const char c = line[length];
        if ((c == '$' && expandVariables) || (c == '\\' && expandEscapes) ||
            (c == '\n' && stopAtNewline)) {
            return false;
        }
    }
    return length <= kLineLimit;
}

/// Index of the first entry of `index` whose name is not less than the one-character text
/// `key` in byte order: in a table sorted by name, the first whose first byte is not below
/// `key` (a missing name counts as the empty text).
int LowerBound(const OptionIndexEntry* index, int count, unsigned char key) {
    int first = 0;
    while (count > 0) {
        const int half = count / 2;
        const char* name = index[first + half].name;
        const unsigned char byte = name != nullptr ? static_cast<unsigned char>(name[0]) : 0;
        if (byte < key) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

}  // namespace

void ResetArgumentReader() {
    while (g_viaStack != nullptr) {
        std::unique_ptr<ViaNode> node = std::move(g_viaStack);
        g_viaStack = std::move(node->next);
    }
    CloseCurrentFile();
    g_openFileIdentities.clear();
    g_inputSource = SOURCE_INITIAL;
    g_argCount = 0;
    g_argVector = nullptr;
    g_nextArgIndex = 1;
    g_toolName.clear();
    g_lineBuffer[0] = '\0';
    g_fileEndGiven = false;
    g_lineCut = false;
    g_linePosition = 0;
    g_lineLength = 0;
    g_argumentsOk = true;
    g_expandVariables = true;
}

bool NextToken(std::string& out, bool literalBackslash) {
    if (g_inputSource != SOURCE_COMMAND_LINE) {
        int c = ReadChar();
        while (c == kFileEnd || c == kCutLineEnd || (c != -1 && IsWhiteSpace(c))) c = ReadChar();
        if (c != -1) {
            out = TakeFileToken(c, literalBackslash);
            return true;
        }
    }
    if (g_argVector == nullptr || g_nextArgIndex >= g_argCount) return false;
    const char* word = g_argVector[g_nextArgIndex++];
    out = word != nullptr ? word : "";
    return true;
}

int NextChar() {
    int c = ReadChar();
    while (c == kFileEnd || c == kCutLineEnd) c = ReadChar();
    return c;
}

bool ReadLogicalLine(char* buffer, int size, std::FILE* file, bool* truncated) {
    if (truncated != nullptr) *truncated = false;
    if (file == nullptr || size < 2) return false;
    if (std::fgets(buffer, size, file) == nullptr) return false;

    const size_t limit = static_cast<size_t>(size) - 1;
    std::string line = buffer;
    bool cut = false;
    char piece[kLineBufferSize];
    while (line.size() >= 2 && line[line.size() - 2] == '\\') {
        if (std::fgets(piece, sizeof piece, file) == nullptr) {
            line.erase(line.size() - 2, 1);  // the last line: it ends here
            break;
        }
        line.erase(line.size() - 2);
        line += piece;
        // Only the first `limit` characters survive; the last two decide whether the line
        // goes on, so what lies between is dropped at once.
        if (line.size() > limit + 2) {
            line.erase(limit, line.size() - 2 - limit);
            cut = true;
        }
    }
    if (line.size() > limit) {
        KeepLineStart(line, limit, line.back() == '\n');
        cut = true;
    }
    std::memcpy(buffer, line.c_str(), line.size() + 1);
    if (truncated != nullptr) *truncated = cut;
    return true;
}

std::string ExpandText(const std::string& original, bool stopAtNewline, bool expandVariables,
                       bool expandEscapes, size_t limit) {
    const size_t length = original.size();
    std::string result;
    size_t i = 0;
    while (i < length && result.size() <= limit) {
        const char c = original[i];
        if (c == '\n' && stopAtNewline) break;
        if (c == '$' && expandVariables) {
            if (i + 1 < length && original[i + 1] == '$') {
                result += '$';
                i += 2;
                continue;
            }
            std::string name;
            if (i + 1 < length && original[i + 1] == '{') {
                size_t close = i + 2;
                while (close < length && original[close] != '}' && original[close] != '\n') {
                    ++close;
                }
                if (close == length || original[close] == '\n') {
                    std::printf("\nERROR: Badly formed variable substitution:\n\t%s\n",
                                original.c_str());
                    std::fflush(stdout);
                    i = close;
                    continue;
                }
                name = original.substr(i + 2, close - i - 2);
                i = close + 1;
            } else {
                size_t end = i + 1;
                while (end < length && IsNameCharacter(original[end])) ++end;
                name = original.substr(i + 1, end - i - 1);
                i = end;
            }
            if (const char* value = std::getenv(name.c_str())) result += value;
            continue;
        }
        if (c == '\\' && expandEscapes) {
            if (i + 1 < length) {
                const char next = original[i + 1];
                result += next == 'n' ? '\n' : next == 't' ? '\t' : next;
            }
            i += 2;
            continue;
        }
        result += c;
        ++i;
    }
    return result;
}

bool ExpandLine(char* line, bool stopAtNewline, bool expandVariables, bool expandEscapes) {
    // Most lines hold nothing to expand; they are not copied.
    if (NeedsNoExpansion(line, stopAtNewline, expandVariables, expandEscapes)) return true;
    const std::string original = line;
    std::string result =
        ExpandText(original, stopAtNewline, expandVariables, expandEscapes, kLineLimit);
    const bool complete = result.size() <= kLineLimit;
    if (!complete) {
        KeepLineStart(result, kLineLimit,
                      !stopAtNewline && !original.empty() && original.back() == '\n');
    }
    std::memcpy(line, result.c_str(), result.size() + 1);
    return complete;
}

void OpenRcFile() {
    const std::string fileName = "." + g_toolName + "rc";
    std::string variable;
    for (char c : g_toolName) variable += AsciiUpper(c);
    variable += "RCPATH";

    FileHandle file;
    std::string openedName;
    auto tryOpen = [&](const std::string& path) {
        if (file != nullptr) return;
        file.reset(OpenRegularFileForReading(path, true));
        if (file != nullptr) openedName = path;
    };
    if (const char* searchPath = std::getenv(variable.c_str())) {
        const std::string elements = searchPath;
        size_t start = 0;
        for (;;) {
            const size_t end = elements.find(';', start);
            tryOpen(JoinPath(elements.substr(start, end - start).c_str(), fileName, ""));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    tryOpen(fileName);
    tryOpen(JoinPath(std::getenv("HOME"), fileName, ""));

    MakeCurrentFile(std::move(file), openedName);
    g_inputSource = g_currentFile != nullptr ? SOURCE_RC_FILE : SOURCE_COMMAND_LINE;
}

void PushViaFile(const std::string& path) {
    FileHandle file(OpenRegularFileForReading(path, true));
    if (file == nullptr) {
        ReportArgumentError("\nERROR: Unable to open %s\n\n", path);
        return;
    }
    const std::optional<FileIdentity> identity = IdentityOfOpenFile(file.get());
    if (IsBeingRead(identity)) {
        ReportArgumentError("\nERROR: Recursive via file %s\n\n", path);
        return;
    }
    auto node = std::make_unique<ViaNode>();
    node->next = std::move(g_viaStack);
    node->savedSource = g_inputSource;
    node->savedFile = std::move(g_currentFile);
    node->savedFileName = std::move(g_currentFileName);
    g_viaStack = std::move(node);
    if (identity) g_openFileIdentities.insert(*identity);
    g_currentFile = std::move(file);
    g_currentFileName = path;
    g_inputSource = SOURCE_VIA_FILE;
    // An interrupted file whose end was reached meets its end again when it goes on.
    g_fileEndGiven = false;
}

std::string ReadOptionArgument(const std::string& optionName, const char* rest) {
    if (rest != nullptr && *rest != '\0') return rest + (*rest == '=' ? 1 : 0);
    std::string token;
    if (NextToken(token, true)) return token;
    ReportArgumentError("\nERROR: Argument expected after %s\n\n", optionName);
    return "";
}

C_OptionBase* FindOptionIn(const OptionIndexEntry* index, int count, const char* text,
                           int& matchedLength) {
    matchedLength = 0;
    if (index == nullptr || count <= 0 || text == nullptr) return nullptr;

    const unsigned char first = static_cast<unsigned char>(AsciiLower(text[0]));
    const int lo = LowerBound(index, count, first);
    const int hi =
        first != 0xFF ? LowerBound(index, count, static_cast<unsigned char>(first + 1)) : count;

    C_OptionBase* best = nullptr;
    for (int i = lo; i < hi; ++i) {
        if (index[i].name == nullptr) continue;
        const size_t nameLength = MatchedPrefixLength(text, index[i].name);
        if (nameLength == std::string::npos || nameLength <= static_cast<size_t>(matchedLength)) {
            continue;
        }
        best = index[i].option;
        matchedLength = static_cast<int>(nameLength);
    }
    return best;
}

C_OptionBase* FindOption(const char* text, int& matchedLength) {
    matchedLength = 0;
    if (g_currentProduct < 0 || g_currentProduct >= static_cast<int32_t>(std::size(g_products))) {
        return nullptr;
    }
    const ProductRecord& product = g_products[g_currentProduct];
    return FindOptionIn(product.optionIndex, product.optionIndexCount, text, matchedLength);
}

bool ReadOptionWords(const OptionWordHandlers& handlers) {
    bool understood = true;
    std::string token;
    while (NextToken(token, true)) {
        if (token.size() < 2 || token[0] != '-') {
            understood = handlers.other(token) && understood;
            continue;
        }
        int matchedLength = 0;
        C_OptionBase* option = FindOption(token.c_str() + 1, matchedLength);
        if (option == nullptr) {
            understood = handlers.unknown(token) && understood;
            continue;
        }
        understood = handlers.option(*option, token.c_str() + 1 + matchedLength) && understood;
    }
    return understood;
}

int CompareNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const unsigned char left = UpperByte(*a);
        const unsigned char right = UpperByte(*b);
        if (left != right) return left > right ? 1 : -1;
        if (left == '\0') return 0;
    }
}

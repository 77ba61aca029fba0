/*
 * Turns one compile entry's argument words into the kit's settings for one source: include
 * folders, defines, one forced include, the product chosen by -x or else by the file's extension,
 * and the last -std. MapCompileEntry walks the words once. It matches each dash word against
 * kValueFlags in table order, takes the value from the rest of the word or from the next word, and
 * applies it by FlagKind. Every flag it does not turn into a setting goes into the caller's
 * ignored set, which can collect the flags of many entries.
 */
#include "project/flag_mapping.h"

#include <algorithm>
#include <tuple>

namespace {

/// The flags whose value may be the next word, and what becomes of them.
enum class FlagKind { kInclude, kDefine, kUndefine, kForceInclude, kLanguage, kOtherWithValue };

// One row of kValueFlags: the flag text, matched as a prefix of a word, and what its value
// becomes.
struct ValueFlag {
    const char* name;
    FlagKind kind;
};

/// Tried in this order: a longer name before a shorter one that begins it.
const ValueFlag kValueFlags[] = {
    {"-isystem", FlagKind::kOtherWithValue}, {"-iquote", FlagKind::kInclude},
    {"-idirafter", FlagKind::kOtherWithValue}, {"-include", FlagKind::kForceInclude},
    {"-I", FlagKind::kInclude},            {"-D", FlagKind::kDefine},
    {"-U", FlagKind::kUndefine},           {"-x", FlagKind::kLanguage},
    {"-o", FlagKind::kOtherWithValue},     {"-MF", FlagKind::kOtherWithValue},
    {"-MT", FlagKind::kOtherWithValue},    {"-MQ", FlagKind::kOtherWithValue},
    {"-imacros", FlagKind::kOtherWithValue}, {"-isysroot", FlagKind::kOtherWithValue},
    {"--sysroot", FlagKind::kOtherWithValue}, {"-target", FlagKind::kOtherWithValue},
    {"-arch", FlagKind::kOtherWithValue},  {"-Xclang", FlagKind::kOtherWithValue},
    {"-Xpreprocessor", FlagKind::kOtherWithValue}, {"-Xassembler", FlagKind::kOtherWithValue},
    {"-Xlinker", FlagKind::kOtherWithValue},
};

/// The flags that take a value only as the next word, so that a longer word that begins
/// with them is another flag (-o is no prefix of -O2, but -x is one of -xc).
bool ValueOnlyAsNextWord(const char* name) {
    const std::string flag = name;
    // Example: for -x, the word -xc is the language flag with value c, but for -target the word
    // -target=x86 is refused here, matches no later row, and is ignored whole.
    return flag == "-target" || flag == "-arch" || flag.compare(0, 2, "-X") == 0 ||
           flag == "-isysroot" || flag == "-imacros";
}

// FOO=1 gives FOO; FOO with no '=' gives FOO whole, since find returns npos and substr then runs
// to the end.
std::string DefinedName(const std::string& define) { return define.substr(0, define.find('=')); }

/// The product of a file by its name's extension.
std::string ProductOfFile(const std::string& file) {
    const size_t dot = file.rfind('.');
    const size_t slash = file.rfind('/');
    // The last dot counts only after the last slash, so dir.v/make gives empty rather than the
    // extension v/make; a name without a dot gives empty too.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    const std::string extension = file.substr(dot + 1);
    if (extension == "c") return "ZAR";
    // Case matters here: C means C++ while c means C, and any other extension, such as h, gives
    // empty.
    for (const char* cxx : {"cc", "cpp", "cxx", "c++", "C"}) {
        if (extension == cxx) return "ZODED";
    }
    return "";
}

/// The product of a -x language, or empty for a language the kit does not analyse.
std::string ProductOfLanguage(const std::string& language) {
    if (language == "c") return "ZAR";
    if (language == "c++") return "ZODED";
    return "";
}

// A linear search keeps the first position of a repeated item: -Ia -Ib -Ia gives [a, b].
void AddOnce(std::vector<std::string>& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

// Both operators compare the same three fields in the same order, so two settings are equal
// exactly when neither is less than the other; the -std standard lives in MappedSource, outside
// this comparison.
bool KitSettings::operator<(const KitSettings& other) const {
    return std::tie(includeFolders, defines, forceInclude) <
           std::tie(other.includeFolders, other.defines, other.forceInclude);
}

bool KitSettings::operator==(const KitSettings& other) const {
    return includeFolders == other.includeFolders && defines == other.defines &&
           forceInclude == other.forceInclude;
}

MappedSource MapCompileEntry(const CompileEntry& entry, std::set<std::string>& ignored) {
    MappedSource mapped;
    mapped.file = entry.file;
    std::string language;  // from -x, which wins over the extension
    bool languageGiven = false;
    const std::vector<std::string>& words = entry.arguments;
    // Starts at 1 because the first word is the compiler itself.
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Words without a leading '-' are inputs; a flag's separate value never reaches this test,
        // because the code below consumes it by advancing i.
        if (word.empty() || word[0] != '-') continue;  // the source, or another input
        const ValueFlag* flag = nullptr;
        for (const ValueFlag& candidate : kValueFlags) {
            const size_t length = std::char_traits<char>::length(candidate.name);
            if (word.compare(0, length, candidate.name) != 0) continue;
            // These rows refuse a joined value, so the search goes on to the later, shorter rows.
            if (word.size() > length && ValueOnlyAsNextWord(candidate.name)) continue;
            flag = &candidate;
            break;
        }
        if (flag == nullptr) {
            // Each -std= overwrites the one before, so the last wins; the word is still reported
            // as ignored.
            if (word.compare(0, 5, "-std=") == 0) mapped.standard = word.substr(5);
            ignored.insert(word);
            continue;
        }
        const size_t length = std::char_traits<char>::length(flag->name);
        std::string value;
        // The joined form comes first (-Ifoo gives foo); otherwise the next word is taken and
        // skipped, and a flag that ends the line gets an empty value.
        if (word.size() > length) {
            value = word.substr(length);
            // Only kOtherWithValue rows drop a leading '=' (--sysroot=/x gives /x); -D=X keeps it.
            if (value[0] == '=' && flag->kind == FlagKind::kOtherWithValue) value.erase(0, 1);
        } else if (i + 1 < words.size()) {
            value = words[++i];
        }
        switch (flag->kind) {
            case FlagKind::kInclude:
                if (!value.empty()) {
                    // A relative folder is resolved against the entry's directory, the folder the
                    // compiler ran in.
                    AddOnce(mapped.settings.includeFolders, PathFrom(entry.directory, value));
                }
                break;
            case FlagKind::kDefine:
                if (!value.empty()) AddOnce(mapped.settings.defines, value);
                break;
            case FlagKind::kUndefine: {
                std::vector<std::string>& defines = mapped.settings.defines;
                // Only defines already collected are removed, so -DA=1 -UA -DA=2 ends with [A=2],
                // while -UA -DA keeps A.
                defines.erase(std::remove_if(defines.begin(), defines.end(),
                                             [&](const std::string& define) {
                                                 return DefinedName(define) == value;
                                             }),
                              defines.end());
                break;
            }
            case FlagKind::kForceInclude:
                // Only the first forced include is kept; each later one adds the same note, which
                // the set holds once.
                if (mapped.settings.forceInclude.empty()) {
                    mapped.settings.forceInclude = PathFrom(entry.directory, value);
                } else {
                    ignored.insert("-include (after the first)");
                }
                break;
            case FlagKind::kLanguage:
                language = value;
                languageGiven = true;
                break;
            case FlagKind::kOtherWithValue:
                // Only the flag's name is recorded, never its value, so -o a.o and -o b.o add the
                // single entry -o.
                ignored.insert(flag->name);
                break;
        }
    }
    // -x wins even when its language gives empty, so -x assembler makes a .c file no source of the
    // kit's.
    mapped.product = languageGiven ? ProductOfLanguage(language) : ProductOfFile(entry.file);
    return mapped;
}

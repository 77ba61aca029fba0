/*
 * Reads the [Kit] settings that choose the engines and switch the engine cache, each from its
 * environment variable or else the INI file. KitSetting also records where the value came from, so
 * that a problem can name its origin.
 */
#include "kit/engine_selection.h"

#include "platform/ascii_case.h"
#include "platform/environment_variables.h"
#include "platform/profile.h"

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// A [Kit] setting: the variable `variable` when it is set and not blank, else `key` of
/// `iniFile`, trimmed; `origin` names where it came from for a message.
std::string KitSetting(const std::string& iniFile, const char* variable, const char* key,
                       std::string& origin) {
    std::string text = ReadEnvironmentVariable(variable);
    origin = std::string("the variable ") + variable;
    // A variable that is set but holds only blanks counts as absent: the INI key is read instead,
    // and origin is rewritten to name that key.
    if (Trimmed(text).empty()) {
        text = iniFile.empty() ? std::string() : ReadProfileString(iniFile, "Kit", key);
        origin = std::string(key) + "= in the [Kit] section of " + iniFile;
    }
    return Trimmed(text);
}

}  // namespace

bool ParseEngineList(const std::string& text, EngineSelection& selection, std::string& problem) {
    EngineSelection chosen;
    chosen.cppcheck = false;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string name = Trimmed(text.substr(start, comma - start));
        bool* engine = name == "cppcheck" ? &chosen.cppcheck
                       : name == "clang"  ? &chosen.clang
                                          : nullptr;
        if (engine == nullptr) {
            problem = name.empty() ? "an engine name is missing in '" + text + "'"
                                   : "'" + name + "' is no engine of the kit";
            problem += " (the engines are cppcheck and clang, such as cppcheck,clang)";
            return false;
        }
        if (*engine) {
            problem = "'" + name + "' is named twice in '" + text + "'";
            return false;
        }
        *engine = true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // selection is written only on success, so a bad list leaves the caller's selection unchanged.
    selection = chosen;
    return true;
}

bool SelectCache(const std::string& iniFile, bool& cache, std::string& problem) {
    std::string origin;
    const std::string word = KitSetting(iniFile, kCacheVariable, "Cache", origin);
    // An empty word (no variable and no key) means yes; only "no", in any case, turns the cache
    // off.
    if (word.empty() || SameIgnoringAsciiCase(word, "yes") || SameIgnoringAsciiCase(word, "no")) {
        cache = !SameIgnoringAsciiCase(word, "no");
        return true;
    }
    problem = origin + ": '" + word + "' is neither yes nor no";
    return false;
}

bool SelectEngines(const std::string& iniFile, EngineSelection& selection,
                   std::string& problem) {
    std::string origin;
    const std::string list = KitSetting(iniFile, kEnginesVariable, "Engines", origin);
    if (list.empty()) {
        selection = EngineSelection();
        return true;
    }
    if (ParseEngineList(list, selection, problem)) return true;
    problem = origin + ": " + problem;
    return false;
}

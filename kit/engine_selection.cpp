#include "kit/engine_selection.h"

#include "platform/environment_variables.h"
#include "platform/profile.h"

namespace {

std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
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
    selection = chosen;
    return true;
}

bool SelectEngines(const std::string& iniFile, EngineSelection& selection,
                   std::string& problem) {
    std::string list = ReadEnvironmentVariable(kEnginesVariable);
    std::string origin = std::string("the variable ") + kEnginesVariable;
    if (Trimmed(list).empty()) {
        list = iniFile.empty() ? std::string() : ReadProfileString(iniFile, "Kit", "Engines");
        origin = "Engines= in the [Kit] section of " + iniFile;
    }
    if (Trimmed(list).empty()) {
        selection = EngineSelection();
        return true;
    }
    if (ParseEngineList(list, selection, problem)) return true;
    problem = origin + ": " + problem;
    return false;
}

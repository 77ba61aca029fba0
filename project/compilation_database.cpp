/*
 * Reads a compilation database into compile entries. ReadCompilationDatabase reads the file's
 * text, finds the file's folder, and hands both to ParseCompilationDatabase. That function checks
 * each entry in order and stops at the first bad one, naming it by its position counted from 1.
 * Words come from "arguments" when present, and otherwise from splitting "command". Folders and
 * files are made absolute with PathFrom, and the entries are replaced only when every one is
 * valid.
 */
#include "project/compilation_database.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "kit/kit_files.h"
#include "platform/files.h"
#include "project/shell_words.h"

namespace {

using Json = nlohmann::json;

/// A database may hold all its entries on one line, so its lines may be long.
constexpr size_t kDatabaseLineLimit = size_t(1) << 30;

/// The text member `name` of `entry` into `value`; false when it is missing or no text.
bool TextMember(const Json& entry, const char* name, std::string& value) {
    const auto member = entry.find(name);
    if (member == entry.end() || !member->is_string()) return false;
    value = member->get_ref<const std::string&>();
    return true;
}

/// The compile's words of `entry`; `problem` when it has none that can be used.
bool EntryWords(const Json& entry, std::vector<std::string>& words, std::string& problem) {
    // "arguments" wins over "command" when both are given, and an empty list is accepted with no
    // words.
    const auto arguments = entry.find("arguments");
    if (arguments != entry.end()) {
        if (!arguments->is_array()) {
            problem = "\"arguments\" is not a list";
            return false;
        }
        for (const Json& word : *arguments) {
            if (!word.is_string()) {
                problem = "\"arguments\" holds something other than texts";
                return false;
            }
            words.push_back(word.get_ref<const std::string&>());
        }
        return true;
    }
    std::string command;
    if (!TextMember(entry, "command", command)) {
        problem = "it has neither \"arguments\" nor \"command\"";
        return false;
    }
    if (!SplitShellWords(command, words)) {
        problem = "its \"command\" leaves a quote open or ends in a backslash";
        return false;
    }
    return true;
}

}  // namespace

std::string PathFrom(const std::string& folder, const std::string& path) {
    const std::filesystem::path given(path);
    const std::filesystem::path full = given.is_absolute() ? given : folder / given;
    std::string normal = full.lexically_normal().string();
    // A trailing separator left by normalising is dropped, but a lone root is kept: "/w/b/"
    // becomes "/w/b", while "/" stays.
    if (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

bool ParseCompilationDatabase(const std::string& text, const std::string& databaseFolder,
                              std::vector<CompileEntry>& entries, std::string& problem) {
    entries.clear();
    // Parsing without exceptions, so a text that is not JSON gives a discarded value.
    const Json database = Json::parse(text, nullptr, false);
    if (database.is_discarded()) {
        problem = "it is not JSON";
        return false;
    }
    if (!database.is_array()) {
        problem = "it is not a list of compile entries";
        return false;
    }
    std::vector<CompileEntry> read;
    for (size_t i = 0; i < database.size(); ++i) {
        const Json& entry = database[i];
        const std::string where = "entry " + std::to_string(i + 1) + ": ";
        CompileEntry compile;
        std::string reason;
        // An empty "directory" or "file" counts as missing.
        if (!entry.is_object()) {
            reason = "it is not an object";
        } else if (!TextMember(entry, "directory", compile.directory) ||
                   compile.directory.empty()) {
            reason = "it has no \"directory\"";
        } else if (!TextMember(entry, "file", compile.file) || compile.file.empty()) {
            reason = "it has no \"file\"";
        } else {
            // EntryWords fills reason only on failure, so an empty reason afterwards means the
            // entry is usable.
            EntryWords(entry, compile.arguments, reason);
        }
        if (!reason.empty()) {
            problem = where + reason;
            return false;
        }
        // The folder is made absolute first, since the file is taken from it. "../src" in
        // /w/build, with "a.c", gives /w/src/a.c.
        compile.directory = PathFrom(databaseFolder, compile.directory);
        compile.file = PathFrom(compile.directory, compile.file);
        read.push_back(compile);
    }
    // The entries are copied only now, so any failure leaves them empty, as cleared above.
    entries = read;
    return true;
}

bool ReadCompilationDatabase(const std::string& path, std::vector<CompileEntry>& entries,
                             std::string& problem) {
    std::string text;
    // Only a regular file: reading a pipe or a device named by mistake could wait forever.
    const WholeFileResult read = ReadWholeRegularFile(path, kDatabaseLineLimit, text);
    if (read != WholeFileResult::kRead) {
        entries.clear();
        problem = read == WholeFileResult::kLineTooLong ? "it has a line longer than 1 GiB"
                                                        : "it is missing or unreadable";
        return false;
    }
    const std::string full = AbsolutePath(path);
    // Stepping up from the file's absolute path gives its folder: /w/build/compile_commands.json
    // with ".." gives /w/build after normalising.
    return ParseCompilationDatabase(text, PathFrom(full, ".."), entries, problem);
}

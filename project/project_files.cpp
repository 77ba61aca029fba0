/*
 * Builds the texts of the via files, list files and run list that let tavk and kafnel.exe repeat
 * the project's analysis, then writes them. ComposeProjectFiles first rejects a line break in any
 * source, setting or the folder name, and only then builds every text in memory. WriteProjectFiles
 * then creates the folder and writes the files in their composed order. ViaWord quotes the values
 * in via files, while QuotedName wraps list lines in plain double quotes.
 */
#include "project/project_files.h"

#include "kit/kit_files.h"

namespace {

bool HoldsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// Each group's -op names its own subfolder of the output folder, which keeps the groups' output
// apart; the settings follow in their stored order.
std::string GroupViaText(const ViaGroup& group, const std::string& folder) {
    std::string text = "* " + group.product + " sources that share these settings.\n";
    text += "-op " + ViaWord(JoinFolder(folder, group.name)) + "\n";
    for (const std::string& include : group.settings.includeFolders) {
        text += "-i " + ViaWord(include) + "\n";
    }
    for (const std::string& define : group.settings.defines) text += "-d " + ViaWord(define) + "\n";
    if (!group.settings.forceInclude.empty()) {
        text += "-fi " + ViaWord(group.settings.forceInclude) + "\n";
    }
    return text;
}

/// `file` as a line of a list file or run list file.
std::string QuotedName(const std::string& file) { return "\"" + file + "\""; }

}  // namespace

std::string ListFileName(const std::string& product) {
    return product == "ZAR" ? "zar.lst" : "zoded.lst";
}

std::string ViaWord(const std::string& value) {
    std::string escaped;
    for (char c : value) {
        escaped += c;
        if (c == '$') escaped += '$';
    }
    // Double quotes are preferred, then single quotes; '$' is doubled before quoting in every
    // case.
    if (escaped.find('"') == std::string::npos) return "\"" + escaped + "\"";
    if (escaped.find('\'') == std::string::npos) return "'" + escaped + "'";
    // Both quotes: double-quoted parts joined by each double quote in single quotes.
    std::string word = "\"";
    for (char c : escaped) word += c == '"' ? std::string("\"'\"'\"") : std::string(1, c);
    return word + "\"";
}

bool ComposeProjectFiles(const ProjectPlan& plan, const std::string& folder,
                         std::vector<ProjectFile>& files, std::string& problem) {
    // Cleared first, so after a failure files is left empty rather than half composed.
    files.clear();
    for (const ViaGroup& group : plan.groups) {
        std::vector<std::string> texts = group.sources;
        texts.insert(texts.end(), group.settings.includeFolders.begin(),
                     group.settings.includeFolders.end());
        texts.insert(texts.end(), group.settings.defines.begin(), group.settings.defines.end());
        // The forced include is checked even when it is empty; an empty value has no line break
        // and passes.
        texts.push_back(group.settings.forceInclude);
        for (const std::string& text : texts) {
            if (HoldsLineBreak(text)) {
                problem = "a file name or flag holds a line break, which no via or list file "
                          "can carry: '" + text + "'";
                return false;
            }
        }
    }
    if (HoldsLineBreak(folder)) {
        problem = "the folder's name holds a line break";
        return false;
    }
    files.push_back({kRunViaFile, "* The run's options: the listing goes to this folder, with "
                                  "every finding.\n-op " + ViaWord(folder) + "\n-maxerrors 0\n"});
    std::string lists[2];  // ZAR, ZODED
    std::string runList;
    for (const ViaGroup& group : plan.groups) {
        files.push_back({group.name + ".via", GroupViaText(group, folder)});
        // Any product other than ZAR goes to the C++ list.
        std::string& list = lists[group.product == "ZAR" ? 0 : 1];
        list += "-via " + QuotedName(JoinFolder(folder, group.name + ".via")) + "\n";
        for (const std::string& source : group.sources) {
            list += QuotedName(source) + "\n";
            // The run list repeats the group's -op line before every source, so each source
            // carries its own group's output folder.
            runList += "-op " + ViaWord(JoinFolder(folder, group.name)) + "\n" +
                       QuotedName(source) + "\n";
        }
    }
    for (const char* product : {"ZAR", "ZODED"}) {
        const std::string& list = lists[std::string(product) == "ZAR" ? 0 : 1];
        // A product without sources gets no list file, while the run list is always added, last.
        if (!list.empty()) files.push_back({ListFileName(product), list});
    }
    files.push_back({kListingRunList, runList});
    return true;
}

bool WriteProjectFiles(const std::string& folder, const std::vector<ProjectFile>& files,
                       std::string& problem) {
    if (!MakeFolder(folder, problem)) return false;
    // Stops at the first failed write; files written before it stay in the folder.
    for (const ProjectFile& file : files) {
        if (!WriteWholeFile(JoinFolder(folder, file.name), file.text, problem)) return false;
    }
    return true;
}

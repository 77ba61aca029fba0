/*
 * Builds the entries of a warning listing. For each run list entry it resolves the source's output
 * folder, makes the link to the annotated source relative to the run folder, and reads back the
 * findings sorted by line.
 */
#include "kit/listing.h"

#include <filesystem>

#include "kit/kit_files.h"

std::string LinkFrom(const std::string& folder, const std::string& target) {
    const std::filesystem::path relative =
        std::filesystem::path(target).lexically_relative(folder);
    // lexically_relative returns an empty path when no relative form exists, for example between
    // different root names, and the target is then kept as given.
    return relative.empty() ? target : relative.generic_string();
}

std::string SourceOutputFolder(const RunListEntry& entry, const std::string& runFolder) {
    const std::string folder = OutputFolderOfOpLine(entry.opLine);
    return folder.empty() ? runFolder : AbsolutePath(folder);
}

ListedSource ListSource(const RunListEntry& entry, const std::string& folder,
                        const std::string& runFolder) {
    ListedSource source;
    source.file = entry.file;
    source.annotatedLink = LinkFrom(runFolder, AnnotatedSourceName(folder, entry.file));
    // A failed read leaves its reason in `problem`; the source is still returned and listed.
    ReadFindingsFile(FindingsFileName(folder, entry.file), source.findings, source.problem);
    SortByLine(source.findings);
    return source;
}

size_t CountFindings(const std::vector<ListedSource>& sources) {
    size_t count = 0;
    for (const ListedSource& source : sources) count += source.findings.size();
    return count;
}

/*
 * Removes repeated findings by keeping a set of (file, line, column, check id, message) keys. A
 * finding whose key is already in the set is dropped. DropRepeats starts a fresh set for one
 * vector, while DropRepeatedFindings shares one set across all sources, so that a repeat is kept
 * only in the earliest source.
 */
#include "kit/repeated_findings.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using FindingKey = std::tuple<std::string, int32_t, int32_t, std::string, std::string>;

/// Drops from `findings` those whose key `listed` holds, adding the others' keys.
size_t DropListed(std::vector<Finding>& findings, std::set<FindingKey>& listed) {
    const auto repeated = [&](const Finding& f) {
        // `.second` is false when the key was already present, which marks a repeat; otherwise the
        // insert records the key for later findings.
        return !listed.insert(FindingKey(f.file, f.line, f.column, f.checkId, f.message)).second;
    };
    const auto kept = std::remove_if(findings.begin(), findings.end(), repeated);
    const size_t dropped = static_cast<size_t>(findings.end() - kept);
    findings.erase(kept, findings.end());
    return dropped;
}

}  // namespace

size_t DropRepeats(std::vector<Finding>& findings) {
    std::set<FindingKey> listed;
    return DropListed(findings, listed);
}

size_t DropRepeatedFindings(std::vector<ListedSource>& sources) {
    std::set<FindingKey> listed;
    size_t dropped = 0;
    for (ListedSource& source : sources) dropped += DropListed(source.findings, listed);
    return dropped;
}

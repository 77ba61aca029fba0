#include "kit/repeated_findings.h"

#include <algorithm>
#include <set>
#include <tuple>

size_t DropRepeatedFindings(std::vector<ListedSource>& sources) {
    using Key = std::tuple<std::string, int32_t, int32_t, std::string, std::string>;
    std::set<Key> listed;
    size_t dropped = 0;
    for (ListedSource& source : sources) {
        std::vector<Finding>& findings = source.findings;
        const auto repeated = [&](const Finding& f) {
            return !listed.insert(Key(f.file, f.line, f.column, f.checkId, f.message)).second;
        };
        const auto kept = std::remove_if(findings.begin(), findings.end(), repeated);
        dropped += static_cast<size_t>(findings.end() - kept);
        findings.erase(kept, findings.end());
    }
    return dropped;
}

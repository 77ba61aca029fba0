#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/findings.h"
#include "kit/run_list.h"

/// The warning listing: each source of the run list file with the findings its findings
/// file carries, which the text, page and SARIF writers write out.

/// The files of a warning listing, in the run's output folder.
constexpr const char* kListingText = "warnings.txt";
constexpr const char* kListingPage = "warnings.html";
constexpr const char* kListingSarif = "warnings.sarif";

/// One source of a warning listing.
struct ListedSource {
    std::string file;            ///< the name as the run list file gives it
    std::string annotatedLink;   ///< its annotated source's path, relative to the listing
    std::vector<Finding> findings;  ///< in line order
    std::string problem;         ///< why its findings could not be read, or empty
};

/// `target` as a link from a page in `folder`: relative when both lie on one tree.
std::string LinkFrom(const std::string& folder, const std::string& target);

/// The output folder of the source of `entry`: the folder its -op line names, made
/// absolute, else `runFolder`, the run's own output folder.
std::string SourceOutputFolder(const RunListEntry& entry, const std::string& runFolder);

/// The source of `entry` as a listing in `runFolder` shows it, with the findings read back
/// from its findings file in `folder` (its SourceOutputFolder), in line order. When that
/// file cannot be read, `problem` says why and there are no findings.
ListedSource ListSource(const RunListEntry& entry, const std::string& folder,
                        const std::string& runFolder);

/// The number of findings of `sources`.
size_t CountFindings(const std::vector<ListedSource>& sources);

#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "project/compilation_database.h"
#include "project/flag_mapping.h"

/// The sources of a project in via groups: one group per product and kit settings, each
/// with a via file and an output folder of its own.

struct ViaGroup {
    std::string product;  ///< ZAR or ZODED
    KitSettings settings;
    /// "<product in lower case>-<n>", numbered per product from 1 in the database's order:
    /// the name of the group's via file (+ ".via") and of its output folder.
    std::string name;
    std::vector<std::string> sources;  ///< in the database's order
};

struct ProjectPlan {
    std::vector<ViaGroup> groups;  ///< in the database's order, ZAR groups and ZODED mixed
    size_t skipped = 0;            ///< entries that are no C or C++ source
    size_t repeated = 0;           ///< entries that repeat an earlier one with its settings
    std::set<std::string> ignoredFlags;
    /// Per product ("ZAR", "ZODED"), the -std that most of its sources name (the first of
    /// equally many); a product whose sources name none has no entry.
    std::map<std::string, std::string> standards;
    /// Products whose sources name more than one standard.
    std::set<std::string> mixedStandards;
};

/// Maps every entry and groups the sources. A source that two entries give with the same
/// settings is analysed once. Sources of the same file name share a group: their findings
/// files and pages are named after their whole paths.
ProjectPlan PlanProject(const std::vector<CompileEntry>& entries);

/// The number of sources of `plan` for `product`.
size_t CountSources(const ProjectPlan& plan, const std::string& product);

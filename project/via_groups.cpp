#include "project/via_groups.h"

#include <algorithm>

namespace {

std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

ProjectPlan PlanProject(const std::vector<CompileEntry>& entries) {
    ProjectPlan plan;
    for (const CompileEntry& entry : entries) {
        const MappedSource source = MapCompileEntry(entry, plan.ignoredFlags);
        if (source.product.empty()) {
            ++plan.skipped;
            continue;
        }
        ViaGroup* home = nullptr;
        bool repeated = false;
        for (ViaGroup& group : plan.groups) {
            if (group.product != source.product || !(group.settings == source.settings)) continue;
            if (std::find(group.sources.begin(), group.sources.end(), source.file) !=
                group.sources.end()) {
                repeated = true;
                break;
            }
            home = &group;
        }
        if (repeated) {
            ++plan.repeated;
            continue;
        }
        if (home == nullptr) {
            ViaGroup group;
            group.product = source.product;
            group.settings = source.settings;
            group.name = LowerCase(source.product) + "-" +
                         std::to_string(std::count_if(plan.groups.begin(), plan.groups.end(),
                                                      [&](const ViaGroup& other) {
                                                          return other.product == source.product;
                                                      }) + 1);
            plan.groups.push_back(group);
            home = &plan.groups.back();
        }
        home->sources.push_back(source.file);
    }
    return plan;
}

size_t CountSources(const ProjectPlan& plan, const std::string& product) {
    size_t count = 0;
    for (const ViaGroup& group : plan.groups) {
        if (group.product == product) count += group.sources.size();
    }
    return count;
}

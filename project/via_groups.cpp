/*
 * Turns compile entries into per-product groups of sources that share kit settings, and works out
 * each product's usual -std. PlanProject maps each entry through MapCompileEntry, drops entries
 * with no product, and counts how often each standard is named. It files each source into the
 * single group whose product and settings match, creating and naming a new group on first need. A
 * second pass picks the most-named standard per product. CountSources then sums group sizes for
 * one product.
 */
#include "project/via_groups.h"

#include <algorithm>

namespace {

// Only ASCII A–Z are changed; other bytes, including non-ASCII ones, pass through unchanged.
std::string LowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

ProjectPlan PlanProject(const std::vector<CompileEntry>& entries) {
    ProjectPlan plan;
    // Product -> standard -> (sources naming it, order of its first naming).
    std::map<std::string, std::map<std::string, std::pair<size_t, size_t>>> standards;
    // One counter across all products, but orders are only compared within one product, so the
    // shared numbering still breaks ties by first appearance.
    size_t order = 0;
    for (const CompileEntry& entry : entries) {
        const MappedSource source = MapCompileEntry(entry, plan.ignoredFlags);
        if (source.product.empty()) {
            ++plan.skipped;
            continue;
        }
        // Counted before the repeat check below, so an entry dropped as repeated still adds to its
        // standard's count.
        if (!source.standard.empty()) {
            auto& named = standards[source.product][source.standard];
            // Post-increment: the first sighting sees 0 and stamps its order; later sightings only
            // raise the count.
            if (named.first++ == 0) named.second = order++;
        }
        ViaGroup* home = nullptr;
        bool repeated = false;
        // A new group is only created when none matches, so at most one group has this product and
        // settings, and home ends as that one.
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
            // Numbered by the groups this product already has: with two ZAR groups present, a
            // third becomes "zar-3".
            group.name = LowerCase(source.product) + "-" +
                         std::to_string(std::count_if(plan.groups.begin(), plan.groups.end(),
                                                      [&](const ViaGroup& other) {
                                                          return other.product == source.product;
                                                      }) + 1);
            plan.groups.push_back(group);
            // Taken after push_back, because push_back may reallocate the vector and move earlier
            // groups.
            home = &plan.groups.back();
        }
        home->sources.push_back(source.file);
    }
    // Example: ZAR with c11 named twice (first at order 1) and c99 named twice (first at order 3);
    // the map visits c11 first, and c99 does not replace it because its order 3 is not below 1.
    for (const auto& product : standards) {
        const std::pair<size_t, size_t>* best = nullptr;
        for (const auto& named : product.second) {
            const auto& count = named.second;
            if (best == nullptr || count.first > best->first ||
                (count.first == best->first && count.second < best->second)) {
                best = &count;
                // Written whenever best changes, so the value left at the end of the inner loop is
                // the winner.
                plan.standards[product.first] = named.first;
            }
        }
        if (product.second.size() > 1) plan.mixedStandards.insert(product.first);
    }
    return plan;
}

// Repeated entries were never added to a group, so they are not counted; skipped entries belong to
// no product.
size_t CountSources(const ProjectPlan& plan, const std::string& product) {
    size_t count = 0;
    for (const ViaGroup& group : plan.groups) {
        if (group.product == product) count += group.sources.size();
    }
    return count;
}

/*
 * Builds a SARIF 2.1.0 log from the listed findings, using nlohmann's ordered JSON so keys keep
 * the order they are written in. ListingSarif first finds the folder that all finding files share.
 * It then walks the findings in listing order, adding a rule the first time a check id appears and
 * one result for every finding. The helpers in the anonymous namespace build each result's
 * location, code flow and engine properties. A counter per file, check id and message makes each
 * fingerprint depend on how many equal findings came before it.
 */
#include "kit/sarif_listing.h"

#include <map>

#include <nlohmann/json.hpp>

#include "kit/html_pages.h"
#include "kit/text_hash.h"

namespace {

using Json = nlohmann::ordered_json;

// This is the key under partialFingerprints that holds each result's hash.
const char kFingerprintName[] = "tavkFinding/v1";

/// The folder (ending in "/") that every finding's file of `sources` lies in, or empty.
/// Findings without a file do not count.
std::string SharedFolder(const std::vector<ListedSource>& sources) {
    bool first = true;
    std::string shared;
    for (const ListedSource& source : sources) {
        for (const Finding& finding : source.findings) {
            const std::string& file = finding.file;
            if (file.empty()) continue;
            if (first) {
                // The first file's folder seeds the candidate, so "/p/src/a.c" gives "/p/src/". A
                // name without "/" gives empty, because npos + 1 wraps to 0.
                shared = file.substr(0, file.rfind('/') + 1);
                first = false;
            }
            // The candidate loses one folder at a time until it prefixes this file. With "/p/src/"
            // and "/p/lib/b.c", pop_back leaves "/p/src" and the erase leaves "/p/". Once no "/"
            // is left, erase(0) empties the candidate and the loop ends.
            while (!shared.empty() && file.compare(0, shared.size(), shared) != 0) {
                shared.pop_back();                     // its last "/"
                shared.erase(shared.rfind('/') + 1);  // and its last folder
            }
        }
    }
    return shared;
}

Json PhysicalLocation(const std::string& file, int32_t line, int32_t column) {
    Json region = {{"startLine", line}};
    // A column of 0 or below means unknown, so startColumn is left out.
    if (column > 0) region["startColumn"] = column;
    return {{"artifactLocation", {{"uri", FileUri(file)}}}, {"region", region}};
}

Json Location(const Finding& finding) {
    return Json::array(
        {{{"physicalLocation", PhysicalLocation(finding.file, finding.line, finding.column)}}});
}

/// The path of `finding` as one code flow of one thread flow.
Json CodeFlows(const Finding& finding) {
    Json steps = Json::array();
    for (const PathStep& step : finding.steps) {
        steps.push_back(
            {{"location",
              {{"physicalLocation", PhysicalLocation(step.file, step.line, step.column)},
               {"message", {{"text", step.message}}}}}});
    }
    // All steps go into a single thread flow inside a single code flow.
    return Json::array({{{"threadFlows", Json::array({{{"locations", steps}}})}}});
}

/// The engines that reported `finding`, and the other engine's check, when named.
Json EngineProperties(const Finding& finding) {
    Json engines = Json::array({finding.engine});
    Json properties = Json::object();
    // With no second engine, "engines" holds only this finding's engine and "alsoReportedBy" is
    // absent.
    if (!finding.alsoReportedBy.engine.empty()) {
        engines.push_back(finding.alsoReportedBy.engine);
        properties["alsoReportedBy"] = {{"engine", finding.alsoReportedBy.engine},
                                        {"messageNumber", finding.alsoReportedBy.number},
                                        {"checkId", finding.alsoReportedBy.checkId}};
    }
    properties["engines"] = engines;
    return properties;
}

}  // namespace

std::string FileUri(const std::string& path) {
    return (!path.empty() && path[0] == '/' ? "file://" : "") + UrlPath(path);
}

std::string ListingSarif(const std::vector<ListedSource>& sources,
                         const std::string& toolVersion) {
    const std::string shared = SharedFolder(sources);
    Json rules = Json::array();
    std::map<std::string, size_t> ruleIndex;  // check id -> its place in rules
    std::map<std::string, int> seen;          // fingerprint key -> findings so far
    Json results = Json::array();
    for (const ListedSource& source : sources) {
        for (const Finding& finding : source.findings) {
            auto rule = ruleIndex.find(finding.checkId);
            if (rule == ruleIndex.end()) {
                // A new rule's index is rules.size() before the push, which is the place it is
                // about to take.
                rule = ruleIndex.emplace(finding.checkId, rules.size()).first;
                rules.push_back(
                    {{"id", finding.checkId},
                     {"shortDescription", {{"text", finding.message}}},
                     {"properties",
                      {{"messageNumber", finding.number}, {"checkId", finding.checkId}}}});
            }
            // Stripping the shared folder keeps fingerprints the same when the project moves. When
            // shared is empty the compare matches and the file is kept whole.
            const std::string file = finding.file.compare(0, shared.size(), shared) == 0
                                         ? finding.file.substr(shared.size())
                                         : finding.file;
            const std::string key = file + '\n' + finding.checkId + '\n' + finding.message;
            // Post-increment: the first equal finding gets 0 and the second gets 1. Two identical
            // findings therefore still hash differently, and their order decides which is which.
            const int earlier = seen[key]++;
            Json result = {{"ruleId", finding.checkId},
                           {"ruleIndex", rule->second},
                           {"level", DiagnosticKind(finding.severity)},
                           {"message", {{"text", finding.message}}}};
            if (!finding.file.empty() && finding.line > 0) result["locations"] = Location(finding);
            if (!finding.steps.empty()) result["codeFlows"] = CodeFlows(finding);
            if (!finding.engine.empty()) result["properties"] = EngineProperties(finding);
            result["partialFingerprints"] = {
                {kFingerprintName, TextHash(key + '\n' + std::to_string(earlier))}};
            results.push_back(result);
        }
    }
    const Json log = {
        {"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
        {"version", "2.1.0"},
        {"runs", Json::array({{{"tool",
                                {{"driver",
                                  {{"name", "Tavk kit"},
                                   {"fullName", "Tavk open analyser kit"},
                                   {"version", toolVersion},
                                   {"rules", rules}}}}},
                               {"results", results}}})}};
    // Texts that are no valid UTF-8 (a finding may quote any bytes) get U+FFFD, not an error.
    return log.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

/*
 * Builds a scratch installation for each test and runs the kit's programs inside it. The
 * constructor makes the install folders, copies the kit programs and the example project in,
 * writes the product's INI with the folder locations, and points TMP and the install variable at
 * the scratch tree through members that keep them set while the fixture lives. Run captures a
 * program's output and error streams through files, and FindingKeys reduces a listing to root-free
 * keys that the tests compare.
 */
#include "kit_fixture.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "gtest/gtest.h"

namespace fs = std::filesystem;

namespace {

const char* const kPrograms[] = {"ZAR", "ZODED", "vudmir.exe", "kafnel.exe", "selvot.exe",
                                 "kitshow"};

// Replaces each six-character @ROOT@ with the root; with root /r, @ROOT@/out becomes /r/out.
std::string FillRoot(std::string text, const std::string& root) {
    for (size_t at = text.find("@ROOT@"); at != std::string::npos; at = text.find("@ROOT@", at)) {
        text.replace(at, 6, root);
    }
    return text;
}

}  // namespace

std::string SourceFolder() { return TAVK_SOURCE_DIR; }

KitFixture::KitFixture(const std::string& testName, const std::string& product)
    : scratch_(testName), install_(scratch_ / ("YV/" + product)) {
    for (const char* folder : {"bin", "temp", "personality", "help"}) {
        fs::create_directories(install_ + "/" + folder);
    }
    for (const char* program : kPrograms) {
        // Taken from kit/bin under the test process's working folder.
        fs::copy_file(fs::absolute("kit/bin") / program, Bin() + "/" + program);
    }
    // kitshow serves as both the editor and the browser.
    WriteFile("YV/" + product + "/bin/" + product + ".ini",
              "[DirLocations]\nStartDir=" + install_ + "\nBinDirectory=" + Bin() +
                  "\nTempDir=" + Temp() + "\nPersonalityDir=" + Personality() +
                  "\n[EditorSetup]\nEditorPreference=" + Bin() + "/kitshow\nHTMLBrowser=" +
                  Bin() + "/kitshow\n");
    fs::create_directories(scratch_ / "tmp");
    temporaryFolder_ = std::make_unique<ScopedVariable>("TMP", scratch_ / "tmp");
    // ZAR gets YVCPATH and any other product YVCPPPATH.
    installVariable_ = std::make_unique<ScopedVariable>(
        product == "ZAR" ? "YVCPATH" : "YVCPPPATH", install_);
    const fs::path project = fs::path(SourceFolder()) / "examples/kit/project";
    // Going through WriteFile fills @ROOT@ in the example project's files too; entries that are
    // not regular files are skipped.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(project)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), project).string();
        WriteFile("project/" + relative, ::ReadWholeFile(entry.path().string()));
    }
}

std::string KitFixture::WriteFile(const std::string& relative, const std::string& content) const {
    return scratch_.WriteFile(relative, FillRoot(content, Root()));
}

KitFixture::Result KitFixture::Run(const std::string& program,
                                   const std::vector<std::string>& arguments,
                                   const std::string& folder, uint32_t timeoutMs,
                                   Interruption interruption, const std::string& trigger) const {
    Result result;
    // Every run writes the same capture.out and capture.err, so both are read back before
    // returning and the next Run overwrites them.
    const std::string capture = scratch_ / "capture.";
    result.run = RunCaptured(program, arguments, folder, capture + "out", capture + "err",
                             timeoutMs, interruption, trigger);
    result.output = ::ReadWholeFile(capture + "out");
    result.error = ::ReadWholeFile(capture + "err");
    // Failures are recorded as test failures, but the result is still returned for the caller's
    // own checks.
    EXPECT_TRUE(result.run.started) << program << " did not start";
    EXPECT_FALSE(result.run.timedOut) << program << " ran too long";
    return result;
}

KitFixture::Result KitFixture::RunTavk(const std::vector<std::string>& arguments,
                                       uint32_t timeoutMs) const {
    // Run in the project folder so relative -list names resolve there.
    return Run(fs::absolute("tavk").string(), arguments, Path("project"), timeoutMs);
}

KitFixture::Result KitFixture::RunTavkInterrupted(const std::vector<std::string>& arguments,
                                                  Interruption interruption,
                                                  const std::string& trigger) const {
    return Run(fs::absolute("tavk").string(), arguments, Path("project"), kRunTimeoutMs,
               interruption, trigger);
}

KitFixture::Result KitFixture::RunKitProgram(const std::string& program,
                                             const std::vector<std::string>& arguments,
                                             uint32_t timeoutMs) const {
    // Kit programs run in the install's temp folder.
    return Run(Bin() + "/" + program, arguments, Temp(), timeoutMs);
}

// A line like /r/project/src/b.c:1:5: warning: msg [152 nullPointer] becomes project/src/b.c:1:
// [152 nullPointer]; column, kind and message are dropped, and note lines ending in plain text do
// not match.
std::vector<std::string> KitFixture::FindingKeys(const std::string& listing) const {
    // path:line[:column]: kind: message [number check-id], or with two engines
    // [number check-id engine] or [number check-id engine, number check-id engine]
    static const std::regex line(
        "^(.*?):([0-9]+):(?:[0-9]+:)? [a-z]+: .* "
        "(\\[[0-9]+ [A-Za-z0-9_.]+(?: [a-z]+(?:, [0-9]+ [A-Za-z0-9_.]+ [a-z]+)?)?\\])$");
    std::vector<std::string> keys;
    std::istringstream in(listing);
    std::string text;
    while (std::getline(in, text)) {
        std::smatch match;
        if (!std::regex_match(text, match, line)) continue;
        std::string path = match[1];
        // The root is stripped only when a slash follows it, so paths outside the scratch tree
        // stay whole.
        if (path.compare(0, Root().size() + 1, Root() + "/") == 0) path.erase(0, Root().size() + 1);
        keys.push_back(path + ":" + match[2].str() + ": " + match[3].str());
    }
    return keys;
}

std::vector<Finding> FindingsOfTwoEngines() {
    Finding merged{"/p/a.c", 3, 5, 152, "nullPointer", "warning", "Null pointer p"};
    merged.engine = "cppcheck";
    merged.alsoReportedBy = {"clang", 2004, "core.NullDereference"};
    // The second step has column 0, a space in its path and a tab in its text, so the writers'
    // column handling, URI encoding and escaping all come into play.
    merged.steps = {{"/p/a.c", 1, 10, "'p' is <null>"}, {"/p/b h.h", 7, 0, "Assuming\tk <= 3"}};
    Finding leak{"/p/a.c", 3, 9, 2080, "unix.Malloc", "warning", "Potential leak"};
    leak.engine = "clang";
    return {merged, leak};
}

KitFixture::Result RunTavkOverGoogletest(const KitFixture& kit,
                                         const std::vector<std::string>& sources) {
    const std::string folder = kGoogletestFolder;
    // The via file sits at the scratch root, outside project, and adds the define and two include
    // folders under kGoogletestFolder.
    kit.WriteFile("gtest.via", "-op \"@ROOT@/out\"\n-maxerrors 0\n-d " +
                                   std::string(kGoogletestDefine) + "\n-i \"" + folder +
                                   "/include\"\n-i \"" + folder + "\"\n");
    // The list starts with a -via line naming that file, then one quoted source per line.
    std::string list = "-via \"" + kit.Path("gtest.via") + "\"\n";
    for (const std::string& source : sources) list += "\"" + source + "\"\n";
    kit.WriteFile("project/gtest.lst", list);
    // Runs ZODED with -novudmir, and the list name resolves from the project folder where RunTavk
    // starts it.
    return kit.RunTavk({"ZODED", "-ip", "test", "-novudmir", "-list", "gtest.lst"});
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "kit/findings.h"
#include "support/platform/captured_run.h"
#include "support/scoped_variable.h"
#include "support/scratch_directory.h"

/// A kit installation for one product in a scratch folder, as cmake --install lays it out
/// (bin with the kit's programs and the INI file, help, personality, temp), with Tavk
/// pointed at it by the installation variable, and the sample project of examples/kit
/// copied to {root}/project with its @ROOT@ filled in. TMP names {root}/tmp, so that the
/// files Tavk writes for a run stay in the scratch folder too.
class KitFixture {
public:
    explicit KitFixture(const std::string& testName, const std::string& product = "ZAR");

    const std::string& Root() const { return scratch_.Path(); }
    std::string Path(const std::string& relative) const { return scratch_ / relative; }
    /// The installation's folders: bin, temp (TempDir and the default output folder),
    /// personality.
    std::string Bin() const { return install_ + "/bin"; }
    std::string Temp() const { return install_ + "/temp"; }
    std::string Personality() const { return install_ + "/personality"; }
    /// Writes `content` (with @ROOT@ filled in) to `relative`; returns the full path.
    std::string WriteFile(const std::string& relative, const std::string& content) const;

    struct Result {
        CapturedRun run;
        std::string output;
        std::string error;
    };
    /// Runs the built tavk with `arguments` in {root}/project, ending it after `timeoutMs`.
    Result RunTavk(const std::vector<std::string>& arguments,
                   uint32_t timeoutMs = kRunTimeoutMs) const;
    /// RunTavk, and the run gets `interruption` as soon as the file `trigger` exists.
    Result RunTavkInterrupted(const std::vector<std::string>& arguments,
                              Interruption interruption, const std::string& trigger) const;
    /// Runs the kit program `program` of the installation's bin with `arguments` in TempDir,
    /// as Tavk starts it.
    Result RunKitProgram(const std::string& program, const std::vector<std::string>& arguments,
                         uint32_t timeoutMs = kRunTimeoutMs) const;

    /// The lines of a warnings.txt (or diagnostic output) with {root}/ taken off the paths
    /// and the message text left out: "path:line: [number check-id]", with the engines when
    /// the line names them; the notes of a path are left out.
    std::vector<std::string> FindingKeys(const std::string& listing) const;

    static constexpr uint32_t kRunTimeoutMs = 300000;

private:
    Result Run(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder, uint32_t timeoutMs = kRunTimeoutMs,
               Interruption interruption = Interruption::kNone,
               const std::string& trigger = std::string()) const;

    ScratchDirectory scratch_;
    std::string install_;
    std::unique_ptr<ScopedVariable> installVariable_;
    std::unique_ptr<ScopedVariable> temporaryFolder_;
};

/// The source folder of the project (where examples/ lies).
std::string SourceFolder();

/// Two findings of one source, /p/a.c, as two engines report them: cppcheck's null pointer
/// at 3:5 that clang's core.NullDereference also found, with a path of two steps (1:10
/// "'p' is <null>", then "Assuming\tk <= 3" at line 7 of the header "/p/b h.h"), and
/// clang's leak at 3:9 that only clang found.
std::vector<Finding> FindingsOfTwoEngines();

/// The googletest sources Debian ships, code no one in this project wrote, and the define
/// the differential tests analyse them with.
constexpr const char* kGoogletestFolder = "/usr/src/googletest/googletest";
constexpr const char* kGoogletestDefine = "GTEST_HAS_STD_WSTRING=1";

/// Runs Tavk for ZODED over `sources` (through the list file project/gtest.lst, without
/// annotated sources) with the options "-op {root}/out", "-maxerrors 0", "-d
/// kGoogletestDefine" and "-i" for googletest's include folder and its own folder.
KitFixture::Result RunTavkOverGoogletest(const KitFixture& kit,
                                         const std::vector<std::string>& sources);

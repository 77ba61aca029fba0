#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/platform/captured_run.h"
#include "support/standin_log.h"

/// The end-to-end harness: runs the built tavk as a process in a fresh scratch folder with a
/// ZAR installation made of stand-in tools, and compares what it did with a case.
///
/// Every text of a case may hold placeholders, which the harness replaces before use:
///   {root}     the scratch folder (absolute; tavk's working directory)
///   {sep}      the path separator tavk composes paths with
///   {install}  {root}{sep}YV{sep}ZAR, the installation (YVCPATH names it)
///   {bin}      {install}{sep}bin: ZAR.exe, vudmir.exe, kafnel.exe, selvot.exe, ZAR.ini
///   {temp}     {install}{sep}temp, the installation's TempDir
///   {pers}     {install}{sep}personality, the installation's PersonalityDir
///   {tmp}      {root}{sep}tmp, which TMP names
///   {runvia}   {tmp}{sep}_Tavk1ZAR.via, the first run via file name
///   {cr}       in stand-in log texts: a file line's CR as the log shows it on Windows
///              ("\x0D"), nothing on POSIX
///   {eol}      in file contents: the line end of a text file tavk wrote (CR LF or LF)
///   {env}      in stand-in log texts: the four env. lines of the installation's variables

/// A file of the fixture, or a file expected after the run: path relative to {root}.
struct CaseFile {
    std::string path;
    std::string content;
};

/// A variable of tavk's environment; an empty value removes the variable.
struct CaseVariable {
    std::string name;
    std::string value;
};

/// A symbolic link created in the fixture (the case is skipped where links cannot be made).
struct CaseLink {
    std::string path;    ///< relative to {root}
    std::string target;  ///< as written into the link
};

/// One case of the end-to-end tables, built by named fields from Case(name):
///
///   Case("StopsTheRun")
///       .Arguments({"ZAR", "-ip", "x", "-list", "files.lst"})
///       .Files({{"files.lst", "a.c\nb.c\n"}})
///       .Variables({{"TAVK_STANDIN_EXIT", "ZAR:99"}})
///       .Status(99)
///       .Invocations(AnalyserCall("b.c"))
///
/// A field not given expects nothing: status 0, empty output and error, no tool started,
/// no file checked, no registry, no interruption.
struct EndToEndCase {
    std::string name;                    ///< letters, digits and underscores
    std::vector<std::string> arguments;  ///< after the program name
    std::vector<CaseFile> files;         ///< fixture files besides the installation
    std::vector<CaseVariable> variables; ///< besides (or replacing) the default ones
    int status = 0;                      ///< what tavk's main returns (-1 for -1)
    std::string output;                  ///< standard output, exactly (line ends as LF)
    std::string error;                   ///< standard error, exactly (line ends as LF)
    std::string invocations;             ///< the stand-in log, less commandline lines; "*" for
                                         ///< any (a test that looks at them itself)
    std::vector<CaseFile> filesAfter;    ///< files whose whole content is checked afterwards
    std::vector<std::string> absentAfter;  ///< paths (relative to {root}) that must not exist
    std::vector<CaseLink> links;         ///< symbolic links to make before the run
    /// Registry export text the run reads; placeholders in it stand for their values with
    /// each backslash doubled, as the format writes it.
    std::string registry;
    /// Sent to tavk as soon as the first tool has written its whole record to the stand-in
    /// log; the case is skipped where a captured run cannot be interrupted.
    Interruption interruption = Interruption::kNone;
    /// The file units of the run may run at once (-jobs): the tool invocations are compared
    /// per source file, each file's in order, and those of no source file (the steps after
    /// the units) in order; standard output and error are compared as sets of whole lines.
    bool unitsAtOnce = false;

    // The fields by name; each returns the case, so that they chain.
    EndToEndCase& Arguments(std::vector<std::string> value) { return Set(arguments, value); }
    EndToEndCase& Files(std::vector<CaseFile> value) { return Set(files, value); }
    EndToEndCase& Variables(std::vector<CaseVariable> value) { return Set(variables, value); }
    EndToEndCase& Status(int value) { return Set(status, value); }
    EndToEndCase& Output(std::string value) { return Set(output, value); }
    EndToEndCase& Error(std::string value) { return Set(error, value); }
    EndToEndCase& Invocations(std::string value) { return Set(invocations, value); }
    EndToEndCase& FilesAfter(std::vector<CaseFile> value) { return Set(filesAfter, value); }
    EndToEndCase& AbsentAfter(std::vector<std::string> value) { return Set(absentAfter, value); }
    EndToEndCase& Links(std::vector<CaseLink> value) { return Set(links, value); }
    EndToEndCase& Registry(std::string value) { return Set(registry, value); }
    EndToEndCase& Interrupt(Interruption value) { return Set(interruption, value); }
    EndToEndCase& UnitsAtOnce(bool value) { return Set(unitsAtOnce, value); }

private:
    template <typename Field>
    EndToEndCase& Set(Field& field, Field& value) {
        field = std::move(value);
        return *this;
    }
};

/// A case named `name` that expects nothing yet; its fields are set by name.
EndToEndCase Case(std::string name);

/// A placeholder of one test file's own, with its value; replaced in every text of a case
/// before the harness's own placeholders, so its value may hold those.
struct ExtraPlaceholder {
    std::string name;  ///< with its braces, e.g. "{usage}"
    std::string value;
};

/// `testCase` run with "-jobs `jobs`" after the product; its name gets "_jobs" and `jobs`.
/// With another value than "1", unitsAtOnce.
EndToEndCase WithJobs(const EndToEndCase& testCase, const std::string& jobs);

/// Builds the fixture, runs tavk and checks every expectation of `testCase` with GoogleTest
/// assertions; `extra` placeholders are replaced first. With `invocations`, also hands back
/// the tools that ran, as the log has them.
void RunEndToEndCase(const EndToEndCase& testCase,
                     const std::vector<ExtraPlaceholder>& extra = {},
                     std::vector<StandinInvocation>* invocations = nullptr);

/// The cases of `cases` named in `names`, each with "-jobs 1", "-jobs 3" and "-jobs 0"
/// (WithJobs).
std::vector<EndToEndCase> JobsVariants(const std::vector<EndToEndCase>& cases,
                                       const std::vector<std::string>& names);

/// Shows a case by its name in GoogleTest's messages.
void PrintTo(const EndToEndCase& testCase, std::ostream* out);

/// The name GoogleTest shows for a case: the last argument of INSTANTIATE_TEST_SUITE_P.
std::string EndToEndCaseName(const testing::TestParamInfo<EndToEndCase>& tested);

/// The usage text tavk writes, written independently of the option table it lists.
std::string TavkUsageText();

/// What tavk writes on standard error when the installation's TempDir is unusable for
/// `reason` (the installation being {install}, as the harness makes it).
std::string UnusableTempDirMessage(const std::string& reason);

// The texts that the tables share.

/// What tavk writes with -messages before its first file.
extern const char kInitialising[];

/// The stand-in's record of one started program: `program` started in `cwd` with the
/// `arguments` (each line "arg=..."), then the variables `env` and the files it was shown.
std::string Record(const std::string& program, const std::string& cwd,
                   const std::string& arguments, const std::string& env,
                   const std::string& files);

/// One line of the run via file as the stand-in shows it.
std::string RunViaLine(const std::string& via);

/// The analyser's invocation for one source file: the run via file `runVia` with
/// `viaLines`, its lines as the analyser saw them; `moreArguments` and `moreFiles` are what
/// the entry's via line adds (the arguments, and the files they name, in log form).
std::string AnalyserCall(const std::string& file, const std::string& viaLines = "",
                         const std::string& moreArguments = "",
                         const std::string& moreFiles = "",
                         const std::string& runVia = "{runvia}");

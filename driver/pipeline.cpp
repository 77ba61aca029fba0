#include "driver/pipeline.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <unordered_set>

#include "driver/command_line.h"
#include "driver/exit_status.h"
#include "driver/file_lists.h"
#include "driver/file_units.h"
#include "driver/post_analysis.h"
#include "driver/quote_path.h"
#include "driver/result_steps.h"
#include "driver/settings.h"
#include "driver/text_lines.h"
#include "environment/environment_record.h"
#include "platform/ascii_case.h"
#include "platform/interrupt.h"
#include "platform/path_separator.h"
#include "platform/run_files.h"
#include "platform/shared_folders.h"

namespace {

/// How many numbered temporary names are tried before the run gives up.
constexpr uint32_t kTemporaryNumbers = 100000;

/// The status of a run that lacks an input: kExitMissingInput with `fatalMessage` when
/// g_failMessage is empty, otherwise kExitSuccess with g_failMessage.
ExitStatus MissingInput(const char* fatalMessage) {
    if (g_failMessage.empty()) {
        WriteMessageLine(std::cerr, fatalMessage);
        return kExitMissingInput;
    }
    WriteMessageLine(std::cerr, g_failMessage);
    return kExitSuccess;
}

bool ContainsSeparator(const std::string& text) {
    for (char c : text) {
        if (IsPathSeparator(c)) return true;
    }
    return false;
}

bool EndsWithIgnoreCase(const std::string& text, const std::string& ending) {
    if (text.size() < ending.size()) return false;
    std::string tail = text.substr(text.size() - ending.size());
    LowerCaseInPlace(tail);
    return tail == ending;
}

/// The folder of the run via file: the folder of temporary names, or the user's own folder
/// when that is the installation's shared TempDir, which other users may write.
std::string RunViaFolder(const EnvironmentRecord& environment) {
    const std::string directory = TemporaryNameDirectory();
    if (!environment.sharedTempDir.empty() && SameFolder(directory, environment.sharedTempDir)) {
        return environment.TempDir;
    }
    return directory;
}

/// Picks the run via file name and creates the file: `directory`, a separator,
/// "_Tavk" and the first number for which neither that name nor the run via file name
/// (that name, `productId` and ".via") exists and the exclusive creation succeeds. A creation
/// that fails for another reason keeps the name with the writer closed. False, after a
/// message on standard error, when no name is free or the name is too long.
bool CreateRunViaFile(const std::string& directory, const std::string& productId,
                      std::string& runViaFileName, TextFileWriter& writer) {
    std::string prefix = directory;
    if (prefix.empty() || !IsPathSeparator(prefix.back())) prefix += kPathSeparator;
    prefix += "_Tavk";
    for (uint32_t number = 1; number <= kTemporaryNumbers; ++number) {
        const std::string name = prefix + std::to_string(number);
        const std::string viaName = name + productId + ".via";
        if (PathExists(name) || PathExists(viaName)) continue;
        switch (writer.CreateExclusively(viaName)) {
            case CreationResult::kCreated:
            case CreationResult::kFailed:
                runViaFileName = viaName;
                return true;
            case CreationResult::kNameTaken:
                continue;
            case CreationResult::kNameTooLong:
                WriteMessageLine(std::cerr, "Fatal: The name of the run via file is too long: " + viaName);
                return false;
        }
    }
    WriteMessageLine(std::cerr, "Fatal: No free name for the run via file in " + directory);
    return false;
}

/// The via file name that a line of a via file names: the text after the first "-via" of
/// the lower-cased line, less the blanks that follow and the quotes. Empty when the line
/// names none.
std::string NestedViaName(std::string line) {
    LowerCaseInPlace(line);
    size_t found = line.find("-via");
    if (found == std::string::npos) return std::string();
    size_t start = line.find_first_not_of(' ', found + 4);
    if (start == std::string::npos) return std::string();
    std::string name = line.substr(start);
    StripQuotes(name);
    return name;
}

/// One "-via" line per via file, from the last to the first. False when the file could
/// not be written whole.
bool WriteRunViaFile(TextFileWriter& writer) {
    bool written = true;
    for (auto entry = g_viaFiles.rbegin(); written && entry != g_viaFiles.rend(); ++entry) {
        written = writer.Write("-via " + QuotePath(*entry) + "\n");
    }
    return writer.Close() && written;
}

/// The first "-op" line of the first via file of g_viaFiles that has one, each opened by its
/// name as stored; empty when none has.
std::string FindOpLine() {
    for (const std::string& name : g_viaFiles) {
        if (std::optional<std::string> opLine = FirstOpLine(name)) return *opLine;
    }
    return std::string();
}

}  // namespace

void ScanViaFiles(const std::string& personalityDir) {
    std::unordered_set<std::string> known(g_viaFiles.begin(), g_viaFiles.end());
    std::string line;
    for (size_t i = 0; i < g_viaFiles.size(); ++i) {
        std::string path = g_viaFiles[i];
        if (!ContainsSeparator(path)) path = personalityDir + kPathSeparator + path;
        StripQuotes(path);
        TextFileReader via(path);
        if (!via.IsOpen()) {
            WriteMessageLine(std::cout, "Cannot open: " + path);
            continue;
        }
        if (EndsWithIgnoreCase(path, ".p_s")) ReadPostAnalysisSettings(via.Stream());
        while (via.ReadLine(line)) {
            std::string name = NestedViaName(line);
            if (!name.empty() && known.insert(name).second) g_viaFiles.push_back(name);
        }
        if (via.LineTooLong()) ReportLineTooLong(path);
    }
}

int RunTavk(int argc, char** argv) {
    int parsed = ParseCommandLine(argv, argc);
    if (parsed > 0) PrintUsage();
    if (parsed < 0) return kExitNotStarted;

    if (g_resetArgs && !g_argsFile.empty()) RemoveFile(g_argsFile);

    if (!g_targetIntegration) return MissingInput("Fatal: No target Integration specified.");
    if (!g_sourceFile && !g_listFile) {
        return MissingInput("Fatal: No source file or file list specified.");
    }

    UpperCaseInPlace(argv[1]);
    EnvironmentRecord& environment =
        GetEnvironment(argv[1], g_targetIntegration.value_or(std::string()),
                       g_productVersion.value_or(std::string()), g_debug);
    // Without an installation and its working folder no tool can run, and the run list
    // file would land where it does not belong.
    const std::string unusable = environment.UnusableReason();
    if (!unusable.empty()) {
        WriteMessageLine(std::cerr, unusable);
        return kExitNoInstallation;
    }

    if (g_messages) WriteMessageLine(std::cout, "\nInitialising Tavk...\n");

    std::string runViaFileName;
    TextFileWriter runVia;
    if (!CreateRunViaFile(RunViaFolder(environment), environment.productId, runViaFileName,
                          runVia)) {
        return kExitNotStarted;
    }
    // From here an interruption removes the run via file this run made.
    if (runVia.IsOpen()) DeleteOnInterruption(runViaFileName);
    ScanViaFiles(environment.PersonalityDir);
    if (!WriteRunViaFile(runVia)) {
        // An incomplete run via file is handed to no tool.
        RemoveFile(runViaFileName);
        ForgetOnInterruption();
        WriteMessageLine(std::cerr, "Error: cannot write '" + runViaFileName + "'");
        return kExitWriteFailed;
    }

    if (!g_listFile) g_fileList.push_front(FileEntry{*g_sourceFile, std::string(), FindOpLine()});

    if (!RunFileUnits(runViaFileName, environment)) return kExitAnalyserStopped;

    if (!WarningListingStep(runViaFileName, environment)) return kExitWriteFailed;
    DisplayStep(environment);
    RemoveFile(runViaFileName);
    ForgetOnInterruption();
    return kExitSuccess;
}

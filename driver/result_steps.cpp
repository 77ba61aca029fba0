#include "driver/result_steps.h"

#include <iostream>

#include "driver/command_line.h"
#include "driver/post_analysis.h"
#include "driver/quote_path.h"
#include "driver/run_output.h"
#include "driver/text_lines.h"
#include "driver/tool_launcher.h"
#include "environment/environment_record.h"
#include "environment/paths.h"
#include "platform/run_files.h"
#include "platform/path_separator.h"

namespace {

const char kRunListFileName[] = "_Tavklist.lst";
const char kMessageBrowser[] = "selvot.exe";

void ProgressMessage(const std::string& text) {
    if (g_messages) WriteRunLine(std::cout, text);
}

/// The program of a result step: the message browser in message-browser mode, else `tool`.
const char* ResultTool(const char* tool) { return g_msgBrowser ? kMessageBrowser : tool; }

/// The entry's file in double quotes; the message browser gets a network path (two leading
/// backslashes) with one backslash more in front.
std::string FileArgument(const std::string& file) {
    bool networkPath = file.compare(0, 2, "\\\\") == 0;
    return QuotePath(g_msgBrowser && networkPath ? "\\" + file : file);
}

}  // namespace

std::string PostAnalysisDirectory(const FileEntry& entry) {
    std::string outputDirectory = entry.opLine;
    StripQuotes(outputDirectory);
    return outputDirectory;
}

void RunPostAnalysisCommand(const FileEntry& entry, const std::string& runViaFileName,
                            const EnvironmentRecord& environment) {
    const std::string parameters = ExpandShellParams(g_shellParams, entry.file, g_shellFile,
                                                     environment.productId, runViaFileName);
    ProgressMessage("Post Analysing... " + parameters);
    const std::string outputDirectory = PostAnalysisDirectory(entry);
    const std::string trace = environment.OutputPathTrace(outputDirectory);
    if (!trace.empty()) WriteRunLine(std::cout, trace.substr(0, trace.size() - 1));
    // The program sees its own output directory.
    RunTool(DirectoryPart(g_shellExe), FileNamePart(g_shellExe), parameters, outputDirectory,
            true, environment.VariableAssignments(outputDirectory));
}

void AnnotatedSourceStep(const FileEntry& entry, const std::string& runViaFileName,
                         const EnvironmentRecord& environment, const ToolVariables& variables) {
    if (!g_runVudmir || (g_runKafnel && g_msgBrowser)) return;
    const std::string parameters = environment.productId + " -via" + QuotePath(runViaFileName) +
                                   " " + entry.viaLine + " " + FileArgument(entry.file);
    ProgressMessage("Generating Annotated Source...");
    RunTool(environment.BinDirectory, ResultTool("vudmir.exe"), parameters, environment.TempDir,
            !g_msgBrowser, variables);
}

bool WarningListingStep(const std::string& runViaFileName, const EnvironmentRecord& environment) {
    if (!g_runKafnel) return true;
    std::string parameters = environment.productId + " -via " + QuotePath(runViaFileName);
    const std::string listFileName = environment.TempDir + kPathSeparator + kRunListFileName;
    TextFileWriter listFile;
    // Another run on the same installation holds the file until its listing tool is done.
    const auto onLongWait = [&listFileName] {
        WriteMessageLine(std::cerr,
                         "Waiting for another run of Tavk to finish with '" + listFileName + "'");
    };
    if (!listFile.OpenReplacing(listFileName, onLongWait)) {
        WriteMessageLine(std::cerr, "Error: cannot open '" + listFileName + "' for writing");
        return false;
    }
    bool written = true;
    for (auto entry = g_fileList.begin(); written && entry != g_fileList.end(); ++entry) {
        written = listFile.WriteLine(entry->opLine) && listFile.WriteLine(QuotePath(entry->file));
    }
    if (!written) {
        // An incomplete list is handed to no tool and left to no one.
        listFile.Close();
        RemoveFile(listFileName);
        WriteMessageLine(std::cerr, "Error: cannot write '" + listFileName + "'");
        return false;
    }
    parameters += " -list " + QuotePath(listFileName);
    ProgressMessage("Generating Warning Listing...");
    // The list file stays open, every line flushed, until the tool has returned.
    RunTool(environment.BinDirectory, ResultTool("kafnel.exe"), parameters, environment.TempDir,
            !g_msgBrowser);
    return true;
}

void DisplayStep(const EnvironmentRecord& environment) {
    if (!g_display || !g_outputFile || g_msgBrowser) return;
    const std::string& program = g_html ? environment.HTMLBrowser : environment.EditorPreference;
    RunTool(DirectoryPart(program), FileNamePart(program), QuotePath(*g_outputFile),
            environment.TempDir, false);
}

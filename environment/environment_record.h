#pragma once

#include <string>
#include <vector>

#include "environment/ini_settings.h"

/// The installation environment of the selected product: where it is installed, its bin,
/// temp, personality, help and output directories, the programs that show results, and the
/// four variables exported to every tool started later:
///
///   prefix + "HELPFILES"      helpDirectory
///   prefix + "PERSONALITIES"  PersonalityDir
///   prefix + "BIN"            BinDirectory
///   prefix + "OUTPATH"        outputPath
///
/// where the prefix is ProductVariablePrefix(productId) (products.h). With `trace` every step
/// of the lookup writes one line, a label ending in ": " and a value, on standard output.
struct EnvironmentRecord {
    const IniSettings* iniSettings = nullptr;  ///< the reader of the product's INI file
    std::string productId;       ///< the product text as given (the analyser's program name)
    std::string productVersion;  ///< the requested version, empty for none
    std::string StartDir;        ///< the installation directory
    std::string BinDirectory;    ///< the analyser and its sibling tools
    std::string TempDir;         ///< working directory of launched tools
    /// The INI file's TempDir when users other than its owner may write it; TempDir is then
    /// this user's own folder in it (TakePrivateTempDir). Empty otherwise.
    std::string sharedTempDir;
    /// Why this user's own folder in a shared TempDir cannot serve, as the message that
    /// UnusableReason gives; empty when it serves or none is needed.
    std::string privateFolderProblem;
    std::string outputPath;      ///< exported as the OUTPATH variable
    std::string PersonalityDir;  ///< against which via file names without a folder resolve
    std::string helpDirectory;   ///< exported as the HELPFILES variable
    std::string HTMLBrowser;     ///< program that shows HTML results
    std::string EditorPreference;  ///< program that shows plain results
    std::string installDirectory;  ///< what FindInstallDirectory found; empty for none
    bool trace = false;          ///< write the trace of the lookup
    std::string variablePrefix;  ///< the start of every variable name of the product

    /// Writes label, value and a line end on standard output, flushed; only with `trace`.
    void TraceLine(const std::string& label, const std::string& value) const;

    /// StartDir, a separator and `subdirectory` (which ends in a separator), even when
    /// StartDir is empty or already ends in one. Traces whether that directory exists; it is
    /// returned either way.
    std::string CheckedSubdirectory(const std::string& subdirectory) const;

    /// The installation directory: the variable prefix + "PATH" when it is set, otherwise
    /// the "Path" value of a version key below the product's registry key
    /// "SOFTWARE\HN:YV\" + GetProductDescription(productId): the subkey named exactly
    /// productVersion, else the last one enumerated. Empty when none is found (no variable,
    /// no product key, no subkey, no version key or no "Path" value). Traces each attempt.
    std::string FindInstallDirectory() const;

    /// Sets the four variables in the process environment, in the order above, so that
    /// child processes inherit them; an empty value removes its variable, and a long one is
    /// exported whole. Traces each "name=value".
    void ExportVariables() const;

    /// Makes `directory` the output directory, whether it exists or not, and exports the four
    /// variables again. With `traced` the trace says whether it exists and shows each
    /// variable (OutputPathTrace).
    void SetOutputPath(const std::string& directory, bool traced = true);

    /// The four "name=value" texts that ExportVariables sets, in its order, with
    /// `outputDirectory` as the output directory.
    std::vector<std::string> VariableAssignments(const std::string& outputDirectory) const;

    /// The trace lines of SetOutputPath(directory), each ended by a line end: "Succeeded
    /// with: " or "Found an invalid path: " and `directory`, then "Created the environment
    /// variable: " and each variable. Empty without `trace`.
    std::string OutputPathTrace(const std::string& directory) const;

    /// Where TempDir (an existing folder) may be written by users other than its owner, as
    /// the installation's shared temp folder is: makes this user's own folder in it,
    /// TempDir + separator + PrivateFolderName(), when missing (permissions for the user
    /// only) and, when it is a folder of the user's that nobody else may use, lets it stand
    /// for TempDir (sharedTempDir keeps the INI file's value). A link, a file, another user's
    /// folder or one open to others is never used: privateFolderProblem then says so. Traces
    /// the folder. Does nothing for a folder that only its owner may write.
    void TakePrivateTempDir();

    /// Why no tool can be run from this installation, as one message for standard error:
    /// no installation directory was found, or TempDir (the tools' working folder) is empty
    /// or not an existing folder, or the user's own folder in a shared TempDir cannot serve
    /// (privateFolderProblem). The message says what was looked for (the variable, the
    /// registry key, the INI file) and how to point Tavk at an installation. Empty when the
    /// installation is usable.
    std::string UnusableReason() const;

    /// A directory setting without one trailing separator; other values stay as they are.
    static std::string Tidy(const std::string& value);
};

/// The command line of the HTML file association (the default value of
/// SOFTWARE\Classes\htmlfile\shell\opennew\command), at most 259 characters; empty when
/// there is none.
std::string GetHtmlBrowserCommand();

/// The record of the process. The first call builds it: finds the installation directory,
/// checks the bin directory, reads the HTML browser command and the INI file
/// BinDirectory + separator + productId + ".ini", takes the directories and programs from
/// it, checks the help directory and exports the variables. Every call returns that same
/// record; the arguments of later calls are ignored. `targetIntegration` is not used.
EnvironmentRecord& GetEnvironment(const std::string& productId,
                                  const std::string& targetIntegration,
                                  const std::string& productVersion, bool debug);

/// Drops the record and the INI reader, so that the next GetEnvironment builds them anew.
/// For tests.
void ResetEnvironmentForTests();

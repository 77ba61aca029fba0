/*
 * Locates the product's installation from an environment variable or the registry, reads its INI
 * file and derives the bin, temp, personality, help and output directories, then exports them as
 * variables for child processes. GetEnvironment builds one process-wide record through
 * BuildEnvironment, whose steps depend on each other's order: StartDir must be known before
 * CheckedSubdirectory, and the bin directory before the INI path. TakePrivateTempDir may swap a
 * shared TempDir for a per-user folder, and UnusableReason later turns what the lookup missed into
 * one fatal message.
 */
#include "environment/environment_record.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>

#include "environment/paths.h"
#include "environment/products.h"
#include "platform/environment_variables.h"
#include "platform/files.h"
#include "platform/path_separator.h"
#include "platform/registry.h"
#include "platform/shared_folders.h"

namespace {

const char kFamilyRoot[] = "SOFTWARE\\HN:YV\\";
const char kHtmlCommandKey[] = "SOFTWARE\\Classes\\htmlfile\\shell\\opennew\\command";
const char kPathValue[] = "Path";
// Capacities handed to RegistryKey::QueryString for the version's "Path" value and the browser
// command.
constexpr std::size_t kRegistryValueCapacity = 256;
constexpr std::size_t kBrowserCommandCapacity = 260;

/// The exported variables' suffixes, in the order in which they are set.
const char* const kExportedSuffixes[] = {"HELPFILES", "PERSONALITIES", "BIN", "OUTPATH"};

// Created once by GetEnvironment and dropped only by ResetEnvironmentForTests.
std::unique_ptr<EnvironmentRecord> g_environment;

/// A subdirectory name as CheckedSubdirectory takes it: ending in a separator.
std::string Subdirectory(const char* name) { return name + std::string(kPathSeparatorText); }

/// The path of subkey `name` of the key `path`, with one backslash between them also when
/// `path` (the family root) already ends in one.
std::string SubkeyPath(const std::string& path, const std::string& name) {
    // For example, ("A\", "B") and ("A", "B") both give "A\B", so the family root can be passed
    // with its trailing backslash.
    if (!path.empty() && path.back() == '\\') return path + name;
    return path + "\\" + name;
}

void BuildEnvironment(EnvironmentRecord& record) {
    // StartDir starts as the installation directory because CheckedSubdirectory builds on
    // StartDir; the INI values may replace it below.
    record.installDirectory = record.FindInstallDirectory();
    record.StartDir = record.installDirectory;
    // The bin directory is needed before the INI file can be found, since the INI path is built
    // from it.
    record.BinDirectory = record.CheckedSubdirectory(Subdirectory("bin"));
    record.HTMLBrowser = GetHtmlBrowserCommand();
    // BinDirectory ends in a separator already; the second one is harmless.
    const IniSettings& ini =
        GetIniSettings(record.BinDirectory + kPathSeparator + record.productId + ".ini");
    record.iniSettings = &ini;
    if (ini.IsRead()) {
        // Tidy strips one trailing separator, so these values carry none, unlike the
        // CheckedSubdirectory results.
        record.StartDir = EnvironmentRecord::Tidy(ini.StartDir());
        record.TraceLine("An INI value: ", record.StartDir);
        record.PersonalityDir = EnvironmentRecord::Tidy(ini.PersonalityDir());
        record.TempDir = EnvironmentRecord::Tidy(ini.TempDir());
        record.TraceLine("An INI value: ", record.TempDir);
        // Runs after TempDir is read and before outputPath copies it, so the output path becomes
        // the private folder when one is taken.
        record.TakePrivateTempDir();
        record.BinDirectory = EnvironmentRecord::Tidy(ini.BinDirectory());
        record.HTMLBrowser = ini.HTMLBrowser();
        record.EditorPreference = ini.EditorPreference();
        record.outputPath = record.TempDir;
    } else {
        record.outputPath = record.CheckedSubdirectory(Subdirectory("temp"));
    }
    // Computed after the INI branch, so it builds on the INI's StartDir when that replaced the
    // installation directory.
    record.helpDirectory = record.CheckedSubdirectory(Subdirectory("help"));
    // Last, so the exported variables carry the final directory values.
    record.ExportVariables();
}

}  // namespace

void EnvironmentRecord::TraceLine(const std::string& label, const std::string& value) const {
    if (!trace) return;
    std::cout << label << value << "\n" << std::flush;
}

std::string EnvironmentRecord::CheckedSubdirectory(const std::string& subdirectory) const {
    std::string result = StartDir + kPathSeparator + subdirectory;
    TraceLine("Trying variable: ", result);
    // The path is returned whether it exists or not; only the trace differs.
    TraceLine(DirectoryExists(result) ? "Succeeded with: " : "Found an invalid path: ", result);
    return result;
}

std::string EnvironmentRecord::FindInstallDirectory() const {
    const std::string variable = variablePrefix + "PATH";
    TraceLine("Trying variable: ", variable);
    // A set environment variable wins; the registry is consulted only when it is empty or unset.
    std::string value = ReadEnvironmentVariable(variable);
    if (!value.empty()) {
        TraceLine("Succeeded with: ", value);
        return value;
    }
    TraceLine("Failed with: ", variable);

    const std::string productKeyPath =
        kFamilyRoot + std::string(GetProductDescription(productId.c_str()));
    TraceLine("Trying variable: ", productKeyPath);
    RegistryKey productKey;
    if (!productKey.Open(productKeyPath)) return "";
    TraceLine("Succeeded with: ", productKeyPath);

    // The version asked for, else the last subkey enumerated.
    std::string chosen;
    std::string name;
    for (uint32_t index = 0; productKey.EnumerateSubkey(index, name) == SubkeyResult::kFound;
         ++index) {
        // Overwritten on each pass, so without a match chosen ends as the last subkey enumerated;
        // an empty productVersion never matches.
        chosen = name;
        if (!productVersion.empty() && name == productVersion) {
            TraceLine("Succeeded with: ", productKeyPath);
            break;
        }
    }
    // The product key is closed before the version key below it is opened.
    productKey.Close();
    if (chosen.empty()) return "";

    RegistryKey versionKey;
    if (!versionKey.Open(SubkeyPath(productKeyPath, chosen))) return "";
    std::optional<std::string> path = versionKey.QueryString(kPathValue, kRegistryValueCapacity);
    if (!path) return "";
    TraceLine("Succeeded with: ", *path);
    return *path;
}

namespace {

/// What is wrong with a user's own folder that cannot serve, after its name.
std::string PrivateFolderFault(const PrivateFolder& folder) {
    // kReady gives the empty text, and kCannotMake leaves the switch to use the folder's reason.
    switch (folder.state) {
        case PrivateFolderState::kReady:
            return std::string();
        case PrivateFolderState::kLink:
            return "is a symbolic link";
        case PrivateFolderState::kNotFolder:
            return "is not a folder";
        case PrivateFolderState::kOtherOwner:
            return "belongs to another user (user id " + std::to_string(folder.owner) + ")";
        case PrivateFolderState::kOpenToOthers: {
            char mode[8];
            // Four octal digits, so permissions 0777 read as "0777".
            std::snprintf(mode, sizeof mode, "%04o", folder.mode);
            return std::string("is open to other users (mode ") + mode + ")";
        }
        case PrivateFolderState::kCannotMake:
            break;
    }
    return "cannot be made (" + folder.reason + ")";
}

}  // namespace

void EnvironmentRecord::TakePrivateTempDir() {
    // Nothing changes for a missing TempDir or one only its owner may write.
    if (!DirectoryExists(TempDir) || !FolderWritableByOthers(TempDir)) return;
    const std::string folder = TempDir + kPathSeparator + PrivateFolderName();
    TraceLine("A private TempDir: ", folder);
    const PrivateFolder made = MakePrivateFolder(folder);
    if (made.state == PrivateFolderState::kReady) {
        // The INI value is kept in sharedTempDir, and TempDir from here on names the user's own
        // folder.
        sharedTempDir = TempDir;
        TempDir = folder;
        return;
    }
    // On failure TempDir stays the shared folder; the message is returned by UnusableReason only
    // when no earlier reason applies.
    privateFolderProblem =
        "Fatal: The TempDir " + TempDir + " of the installation of " + productId +
        " is shared by every user, and this user's own folder in it, " + folder + ", " +
        PrivateFolderFault(made) + ".\n" +
        (made.state == PrivateFolderState::kCannotMake
             ? "TempDir must let every user make a folder in it (mode 1777)."
             : "Remove " + folder + "; the next run makes it anew, private to this user.");
}

std::vector<std::string> EnvironmentRecord::VariableAssignments(
    const std::string& outputDirectory) const {
    // Order must match kExportedSuffixes; with prefix "P_" the first entry reads "P_HELPFILES="
    // followed by helpDirectory.
    const std::string* const values[] = {&helpDirectory, &PersonalityDir, &BinDirectory,
                                         &outputDirectory};
    std::vector<std::string> assignments;
    for (std::size_t i = 0; i < sizeof values / sizeof values[0]; ++i) {
        assignments.push_back(variablePrefix + kExportedSuffixes[i] + "=" + *values[i]);
    }
    return assignments;
}

void EnvironmentRecord::ExportVariables() const {
    for (const std::string& text : VariableAssignments(outputPath)) {
        SetEnvironmentText(text);
        TraceLine("Created the environment variable: ", text);
    }
}

std::string EnvironmentRecord::OutputPathTrace(const std::string& directory) const {
    if (!trace) return std::string();
    // Built from `directory`, not outputPath, so the trace shows the values before they are
    // assigned.
    std::string lines = DirectoryExists(directory) ? "Succeeded with: " : "Found an invalid path: ";
    lines += directory + "\n";
    for (const std::string& text : VariableAssignments(directory)) {
        lines += "Created the environment variable: " + text + "\n";
    }
    return lines;
}

void EnvironmentRecord::SetOutputPath(const std::string& directory, bool traced) {
    if (traced) std::cout << OutputPathTrace(directory) << std::flush;
    outputPath = directory;
    // Exports with the new output path, replacing the OUTPATH set by ExportVariables.
    for (const std::string& text : VariableAssignments(outputPath)) SetEnvironmentText(text);
}

std::string EnvironmentRecord::UnusableReason() const {
    const std::string variable = variablePrefix + "PATH";
    const std::string iniName = productId + ".ini";
    // Checked first: without an installation directory the INI and TempDir checks would mean
    // nothing.
    if (installDirectory.empty()) {
        return "Fatal: No installation of " + productId + " found: neither the variable " +
               variable + " nor the registry key HKEY_LOCAL_MACHINE\\" + kFamilyRoot +
               GetProductDescription(productId.c_str()) +
               " (the value \"Path\" of a version subkey) names one.\nSet " + variable +
               " to the installation folder; its INI file bin" + kPathSeparator + iniName +
               " must set TempDir in [DirLocations] to an existing folder.";
    }
    // Without a reader, only the bare INI name can be shown.
    const std::string iniFile = iniSettings != nullptr ? iniSettings->FileName() : iniName;
    std::string reason;
    // Opened only to see that it is readable as a regular file, then closed at once.
    if (std::FILE* file = OpenRegularFileForReading(iniFile, false)) {
        std::fclose(file);
        if (TempDir.empty()) {
            reason = "the INI file " + iniFile + " sets no TempDir in [DirLocations]";
        } else if (!DirectoryExists(TempDir)) {
            reason = "TempDir in the INI file " + iniFile + " names " + TempDir +
                     ", which is not an existing folder";
        }
    } else {
        reason = "the INI file " + iniFile + " cannot be read";
    }
    // With INI and TempDir in order, the private-folder problem is the only reason left; it is
    // empty when that folder serves.
    if (reason.empty()) return privateFolderProblem;
    return "Fatal: The installation of " + productId + " in " + installDirectory +
           " has no usable TempDir: " + reason +
           ".\nIts INI file must set TempDir, BinDirectory and PersonalityDir in [DirLocations] "
           "to absolute folder paths.";
}

std::string EnvironmentRecord::Tidy(const std::string& value) {
    // Adding a separator first makes DirectoryPart drop exactly one: "C:\P\" and "C:\P" both give
    // "C:\P", and the empty text stays empty.
    return DirectoryPart(WithTrailingBackslash(value));
}

std::string GetHtmlBrowserCommand() {
    RegistryKey key;
    if (!key.Open(kHtmlCommandKey)) return "";
    // The empty value name selects the key's default value; a missing value gives the empty text.
    return key.QueryString("", kBrowserCommandCapacity).value_or("");
}

EnvironmentRecord& GetEnvironment(const std::string& productId,
                                  const std::string& /*targetIntegration*/,
                                  const std::string& productVersion, bool debug) {
    if (!g_environment) {
        g_environment = std::make_unique<EnvironmentRecord>();
        // Set before BuildEnvironment, which reads productId, productVersion, trace and
        // variablePrefix.
        g_environment->productId = productId;
        g_environment->productVersion = productVersion;
        g_environment->trace = debug;
        g_environment->variablePrefix = ProductVariablePrefix(productId);
        BuildEnvironment(*g_environment);
    }
    return *g_environment;
}

void ResetEnvironmentForTests() {
    g_environment.reset();
    // The INI reader is dropped too, since GetIniSettings would otherwise keep the old file and
    // ignore the new name.
    ResetIniSettingsForTests();
}

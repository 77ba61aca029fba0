#pragma once

#include <array>
#include <string>

/// The product's INI file: the six settings Tavk reads from it, read once.
///
///   [DirLocations]  StartDir, BinDirectory, TempDir, PersonalityDir
///   [EditorSetup]   EditorPreference, HTMLBrowser
///
/// Each value has at most 259 characters (a longer one is cut); a missing file, section or
/// key reads as the empty text. Nothing is ever written to the file.
class IniSettings {
public:
    /// Reads the six keys of the INI file `fileName` (a full path) at once.
    explicit IniSettings(const std::string& fileName);

    const std::string& FileName() const { return fileName_; }
    /// True once the keys have been read, whether or not the file exists.
    bool IsRead() const { return read_; }

    const std::string& StartDir() const { return values_[kStartDir]; }
    const std::string& BinDirectory() const { return values_[kBinDirectory]; }
    const std::string& TempDir() const { return values_[kTempDir]; }
    const std::string& PersonalityDir() const { return values_[kPersonalityDir]; }
    const std::string& EditorPreference() const { return values_[kEditorPreference]; }
    const std::string& HTMLBrowser() const { return values_[kHTMLBrowser]; }

private:
    enum Setting {
        kStartDir,
        kBinDirectory,
        kTempDir,
        kPersonalityDir,
        kEditorPreference,
        kHTMLBrowser,
        kSettingCount
    };

    std::string fileName_;
    std::array<std::string, kSettingCount> values_;
    bool read_ = false;
};

/// The reader of the process: the first call creates it, reading `fileName`; every call
/// returns that same reader, and the file name of later calls is ignored.
const IniSettings& GetIniSettings(const std::string& fileName);

/// Drops the reader, so that the next GetIniSettings reads its file anew. For tests.
void ResetIniSettingsForTests();

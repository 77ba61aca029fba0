/*
 * Reads the six INI settings once, through ReadProfileString, into a process-wide reader that
 * GetIniSettings creates on first use and tests can drop.
 */
#include "environment/ini_settings.h"

#include <memory>

#include "platform/profile.h"

namespace {

/// The (section, key) of each setting, in the order of IniSettings::Setting.
struct SettingLocation {
    const char* section;
    const char* key;
};

const SettingLocation kLocations[] = {
    {"DirLocations", "StartDir"},
    {"DirLocations", "BinDirectory"},
    {"DirLocations", "TempDir"},
    {"DirLocations", "PersonalityDir"},
    {"EditorSetup", "EditorPreference"},
    {"EditorSetup", "HTMLBrowser"},
};

std::unique_ptr<IniSettings> g_iniSettings;

}  // namespace

IniSettings::IniSettings(const std::string& fileName) : fileName_(fileName) {
    // Keeps kLocations and the Setting enumeration in step, since each value is looked up by its
    // enumerator's position in the table.
    static_assert(sizeof kLocations / sizeof kLocations[0] == kSettingCount,
                  "one location per setting");
    for (int setting = 0; setting < kSettingCount; ++setting) {
        values_[setting] =
            ReadProfileString(fileName_, kLocations[setting].section, kLocations[setting].key);
    }
    // Set after the loop whatever the reads found, so IsRead means the keys were read, not that
    // the file exists.
    read_ = true;
}

const IniSettings& GetIniSettings(const std::string& fileName) {
    // Later file names are ignored while a reader exists.
    if (!g_iniSettings) g_iniSettings = std::make_unique<IniSettings>(fileName);
    return *g_iniSettings;
}

void ResetIniSettingsForTests() { g_iniSettings.reset(); }

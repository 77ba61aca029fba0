// The INI reader over arbitrary bytes: the input is the INI file, and the six keys Tavk reads
// are looked up in it, as are a section and a key named by the input's own first line. A
// value never exceeds the buffer the Windows reader fills.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_files.h"
#include "platform/profile.h"

namespace {

const char* const kKeys[][2] = {
    {"DirLocations", "StartDir"},        {"DirLocations", "BinDirectory"},
    {"DirLocations", "TempDir"},         {"DirLocations", "PersonalityDir"},
    {"EditorSetup", "EditorPreference"}, {"EditorSetup", "HTMLBrowser"},
};

std::string g_iniPath;

void CheckValue(const std::string& section, const std::string& key) {
    if (ReadProfileString(g_iniPath, section, key).size() >= kProfileValueCapacity) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterWorkFolder("profile-fuzz");
    g_iniPath = (std::filesystem::current_path() / "ZAR.ini").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzz::WriteFixtureFile("ZAR.ini", input);
    for (const auto& pair : kKeys) CheckValue(pair[0], pair[1]);
    const std::string firstLine = input.substr(0, input.find('\n'));
    const size_t equals = firstLine.find('=');
    if (equals != std::string::npos) {
        CheckValue(firstLine.substr(0, equals), firstLine.substr(equals + 1));
    }
    return 0;
}

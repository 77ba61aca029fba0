/*
 * Reads one value from an INI-style profile file; a missing key, section or file gives an empty
 * text.
 */
#include "platform/profile.h"

#include <windows.h>

std::string ReadProfileString(const std::string& fileName, const std::string& section,
                              const std::string& key) {
    char buffer[kProfileValueCapacity] = {};
    GetPrivateProfileStringA(section.c_str(), key.c_str(), "", buffer,
                             static_cast<DWORD>(sizeof buffer), fileName.c_str());
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

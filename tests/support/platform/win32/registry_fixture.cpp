/*
 * Puts the keys and values of a registry export under HKEY_LOCAL_MACHINE and later undoes that,
 * keeping what must be undone in one process-wide record. Installing first undoes the last
 * fixture. It then creates each key one level at a time, noting only the topmost key that did not
 * exist before, and notes each value it overwrites in keys outside those. Removing writes back or
 * deletes the noted values in reverse order, deletes the noted keys with everything below them,
 * and empties the record.
 */
#include "support/platform/registry_fixture.h"

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/registry_file.h"

namespace {

/// A value that the fixture replaced in a key that existed before it.
struct ReplacedValue {
    std::string keyPath;
    std::string name;
    std::optional<std::string> earlier;
};

struct FixtureRecord {
    std::vector<std::string> createdKeys;  ///< the topmost keys the fixture created
    std::vector<ReplacedValue> replaced;
};

FixtureRecord& Record() {
    static FixtureRecord record;
    return record;
}

// The match ignores case, and the prefix must end at a backslash or at the path's end:
// Software\Tavk matches SOFTWARE\tavk\A but not Software\TavkX.
bool HasPrefixIgnoringCase(const std::string& path, const std::string& prefix) {
    if (path.size() < prefix.size()) return false;
    if (path.size() > prefix.size() && path[prefix.size()] != '\\') return false;
    return SameIgnoringAsciiCase(path.substr(0, prefix.size()), prefix);
}

bool InsideCreatedKey(const std::string& path) {
    for (const std::string& created : Record().createdKeys) {
        if (HasPrefixIgnoringCase(path, created)) return true;
    }
    return false;
}

/// Creates `path` and the keys above it one by one, noting the topmost new one.
bool CreateKey(const std::string& path) {
    // For A\B\C the loop yields the prefixes A, A\B and A\B\C. If only A existed, A\B is noted and
    // A\B\C is not, because it lies inside A\B. Deleting A\B later removes both.
    size_t end = 0;
    while (end < path.size()) {
        end = path.find('\\', end + 1);
        if (end == std::string::npos) end = path.size();
        std::string prefix = path.substr(0, end);
        HKEY key = nullptr;
        DWORD disposition = 0;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, prefix.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, &disposition) != ERROR_SUCCESS) {
            return false;
        }
        RegCloseKey(key);
        if (disposition == REG_CREATED_NEW_KEY && !InsideCreatedKey(prefix)) {
            Record().createdKeys.push_back(prefix);
        }
    }
    return true;
}

std::optional<std::string> ReadText(HKEY key, const std::string& name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        // A missing value or one that is not REG_SZ gives no text, so removal deletes that value
        // instead of writing it back.
        return std::nullopt;
    }
    // One extra zero byte ends the text even when the stored data has no terminator. The
    // std::string below stops at the first zero.
    std::vector<char> data(size + 1, '\0');
    if (RegQueryValueExA(key, name.c_str(), nullptr, &type,
                         reinterpret_cast<BYTE*>(data.data()), &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::string(data.data());
}

bool WriteText(HKEY key, const std::string& name, const std::string& text) {
    return RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool SetValues(const RegistryFile::Key& fileKey) {
    if (fileKey.values.empty()) return true;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, fileKey.path.c_str(), 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS) {
        return false;
    }
    bool ok = true;
    for (const RegistryFile::Value& value : fileKey.values) {
        // Values in a created key are not noted, because deleting the key removes them. The
        // earlier text is read before the write. If an export sets one value twice, both are
        // noted, and reverse-order restoring writes the original text last.
        if (!InsideCreatedKey(fileKey.path)) {
            Record().replaced.push_back({fileKey.path, value.name, ReadText(key, value.name)});
        }
        // In this order a failed write does not skip the remaining values.
        ok = WriteText(key, value.name, value.text) && ok;
    }
    RegCloseKey(key);
    return ok;
}

/// Deletes the key `path` of `parent` with everything below it.
void DeleteTree(HKEY parent, const std::string& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(parent, path.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        char name[256];
        DWORD size = sizeof name;
        // The index is always 0, because deleting a subkey shifts the rest down. The size is reset
        // because each call overwrites it with the name's length.
        while (RegEnumKeyExA(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) ==
               ERROR_SUCCESS) {
            DeleteTree(key, std::string(name, size));
            size = sizeof name;
        }
        RegCloseKey(key);
    }
    RegDeleteKeyA(parent, path.c_str());
}

}  // namespace

bool InstallRegistryFixture(const std::string& exportText, const std::string& /*folder*/) {
    RemoveRegistryFixture();
    RegistryFile file = RegistryFile::Parse(exportText);
    // Text that parses to no keys counts as no export file. A failure below returns at once, and
    // what was already made stays in the record for the next removal to undo.
    if (file.Keys().empty()) return false;
    for (const RegistryFile::Key& key : file.Keys()) {
        if (!key.path.empty() && !CreateKey(key.path)) return false;
        if (!SetValues(key)) return false;
    }
    return true;
}

void RemoveRegistryFixture() {
    FixtureRecord& record = Record();
    for (auto value = record.replaced.rbegin(); value != record.replaced.rend(); ++value) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, value->keyPath.c_str(), 0, KEY_ALL_ACCESS,
                          &key) != ERROR_SUCCESS) {
            continue;
        }
        if (value->earlier) WriteText(key, value->name, *value->earlier);
        else RegDeleteValueA(key, value->name.c_str());
        RegCloseKey(key);
    }
    for (auto created = record.createdKeys.rbegin(); created != record.createdKeys.rend();
         ++created) {
        DeleteTree(HKEY_LOCAL_MACHINE, *created);
    }
    record = FixtureRecord{};
}

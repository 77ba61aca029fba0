#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

/// The keys and text values that a registry export file (the text that the Windows registry
/// editor exports and imports) names below HKEY_LOCAL_MACHINE. POSIX builds read the
/// registry from such a file; the Windows test fixture creates real keys from one.
///
/// The file starts with the line "Windows Registry Editor Version 5.00" or "REGEDIT4" (in
/// 8-bit text or UTF-16LE with its byte-order mark); lines end in LF or CR LF. A key line is
/// [HKEY_LOCAL_MACHINE\path]; the value lines below it are "Name"="text" and, for the
/// default value, @="text", where \\ stands for one backslash and \" for a double quote.
/// Other hives, deletions ([-...], =-), values that are not text (dword:, hex...:) and lines
/// of any other form are skipped; nothing in the text can make the reading fail.
class RegistryFile {
public:
    /// A value of a key: `name` is empty for the default value.
    struct Value {
        std::string name;
        std::string text;
    };
    /// A key named in the file, or above a named key.
    struct Key {
        std::string path;                  ///< below HKEY_LOCAL_MACHINE, "" for the hive itself
        std::vector<std::size_t> subkeys;  ///< indexes into Keys(), in order of first appearance
        std::vector<Value> values;         ///< in order of first appearance; a later line wins
    };

    /// Reads an export file's text. Without a known first line the result holds no key.
    static RegistryFile Parse(const std::string& text);

    /// Every key, the hive first and each key after the keys above it; empty when the text
    /// was not an export file.
    const std::vector<Key>& Keys() const { return keys_; }

    /// The key of `path` (below HKEY_LOCAL_MACHINE; case does not matter, nor do repeated
    /// or trailing backslashes), or null when the file does not name it or a key below it.
    const Key* Find(const std::string& path) const;

    /// The text value `name` of `key` (case does not matter; "" is the default value), or
    /// nothing when the key has no such text value.
    static std::optional<std::string> ValueOf(const Key& key, const std::string& name);

private:
    std::size_t Insert(const std::string& path);

    std::vector<Key> keys_;
    std::unordered_map<std::string, std::size_t> index_;  ///< folded path to key
};

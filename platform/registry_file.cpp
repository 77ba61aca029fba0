#include "platform/registry_file.h"

#include <algorithm>

#include "platform/ascii_case.h"

namespace {

const char kHive[] = "HKEY_LOCAL_MACHINE";

// The registry's own limits on a key's path: deeper or longer key lines are skipped.
const size_t kMaxKeyPathLength = 32767;
const size_t kMaxKeyDepth = 512;

std::string Trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

/// A key path with empty components (repeated, leading or trailing backslashes) left out.
std::string NormalPath(const std::string& path) {
    std::string result;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('\\', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) {
            if (!result.empty()) result += '\\';
            result.append(path, start, end - start);
        }
        start = end + 1;
    }
    return result;
}

/// UTF-16LE text with its byte-order mark as 8-bit text; a character beyond 8 bits becomes
/// "?". Any other text is returned without a UTF-8 byte-order mark.
std::string EightBitText(const std::string& text) {
    if (text.size() >= 2 && text[0] == '\xFF' && text[1] == '\xFE') {
        std::string result;
        for (size_t i = 2; i + 1 < text.size(); i += 2) {
            unsigned unit = static_cast<unsigned char>(text[i]) |
                            (static_cast<unsigned>(static_cast<unsigned char>(text[i + 1])) << 8);
            result += unit < 0x100 ? static_cast<char>(unit) : '?';
        }
        return result;
    }
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) return text.substr(3);
    return text;
}

/// Reads a quoted text starting at `line[pos]` == '"'; on success `pos` is past the closing
/// quote.
std::optional<std::string> QuotedText(const std::string& line, size_t& pos) {
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    std::string text;
    for (size_t i = pos + 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            pos = i + 1;
            return text;
        }
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '\\' || line[i + 1] == '"')) {
            c = line[++i];
        }
        text += c;
    }
    return std::nullopt;
}

/// A value line "Name"="text" or @="text"; nothing for any other line.
std::optional<RegistryFile::Value> ValueLine(const std::string& line) {
    RegistryFile::Value value;
    size_t pos = 0;
    if (line.compare(0, 1, "@") == 0) {
        pos = 1;
    } else {
        std::optional<std::string> name = QuotedText(line, pos);
        if (!name || name->empty()) return std::nullopt;
        value.name = *name;
    }
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size() || line[pos] != '=') return std::nullopt;
    ++pos;
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    std::optional<std::string> text = QuotedText(line, pos);
    if (!text || !Trimmed(line.substr(pos)).empty()) return std::nullopt;
    value.text = *text;
    return value;
}

/// The path below the hive of a key line [HKEY_LOCAL_MACHINE\path], or nothing for a key
/// line of another hive, a deletion, a path beyond the registry's limits, or a line that is
/// not a key line.
std::optional<std::string> KeyLine(const std::string& line) {
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    std::string name = line.substr(1, line.size() - 2);
    size_t hiveEnd = name.find('\\');
    if (!SameIgnoringAsciiCase(name.substr(0, hiveEnd), kHive)) return std::nullopt;
    if (hiveEnd == std::string::npos) return "";
    std::string path = NormalPath(name.substr(hiveEnd + 1));
    if (path.size() > kMaxKeyPathLength) return std::nullopt;
    if (static_cast<size_t>(std::count(path.begin(), path.end(), '\\')) >= kMaxKeyDepth) {
        return std::nullopt;
    }
    return path;
}

}  // namespace

RegistryFile RegistryFile::Parse(const std::string& fileText) {
    RegistryFile file;
    std::string text = EightBitText(fileText);
    size_t start = 0;
    bool headerSeen = false;
    std::optional<size_t> current;  // the key the value lines belong to, if any
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        if (!headerSeen) {
            if (line != "Windows Registry Editor Version 5.00" && line != "REGEDIT4") break;
            headerSeen = true;
            file.Insert("");
            continue;
        }
        if (line.front() == '[') {
            std::optional<std::string> path = KeyLine(line);
            current = path ? std::optional<size_t>(file.Insert(*path)) : std::nullopt;
            continue;
        }
        std::optional<Value> value = ValueLine(line);
        if (!current || !value) continue;
        std::vector<Value>& values = file.keys_[*current].values;
        bool replaced = false;
        for (Value& earlier : values) {
            if (SameIgnoringAsciiCase(earlier.name, value->name)) {
                earlier.text = value->text;
                replaced = true;
            }
        }
        if (!replaced) values.push_back(*value);
    }
    return file;
}

std::size_t RegistryFile::Insert(const std::string& path) {
    // Each key above `path` first, from the hive down.
    if (keys_.empty()) {
        keys_.push_back(Key{"", {}, {}});
        index_.emplace("", 0);
    }
    size_t parent = 0;
    size_t end = 0;
    while (end < path.size()) {
        end = path.find('\\', end + 1);
        if (end == std::string::npos) end = path.size();
        std::string prefix = path.substr(0, end);
        auto inserted = index_.emplace(UpperCased(prefix), keys_.size());
        if (inserted.second) {
            keys_.push_back(Key{prefix, {}, {}});
            keys_[parent].subkeys.push_back(inserted.first->second);
        }
        parent = inserted.first->second;
    }
    return parent;
}

const RegistryFile::Key* RegistryFile::Find(const std::string& path) const {
    auto found = index_.find(UpperCased(NormalPath(path)));
    return found == index_.end() ? nullptr : &keys_[found->second];
}

std::optional<std::string> RegistryFile::ValueOf(const Key& key, const std::string& name) {
    for (const Value& value : key.values) {
        if (SameIgnoringAsciiCase(value.name, name)) return value.text;
    }
    return std::nullopt;
}

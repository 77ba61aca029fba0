#pragma once

#include <string>

/// The escaping of the stand-in tool's log, shared by the tool that writes the log and the
/// tests that read it: every byte below 0x20 becomes \xHH (two upper-case hex digits).
inline std::string EscapeLogValue(const std::string& text) {
    static const char kHexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            escaped += "\\x";
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

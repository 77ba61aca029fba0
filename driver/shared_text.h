#pragma once

#include <memory>
#include <ostream>
#include <string>

/// A text that never changes once made, whose copies share one stored copy of the
/// characters: copying it costs a pointer. The list file reader gives every source file that
/// follows a via line the same via line and -op line, so a long list file holds each of those
/// lines once, however many source files share it.
///
/// It reads like a const std::string: it converts to one, joins with texts by +, compares
/// with texts by == and !=, and prints by <<.
class SharedText {
public:
    SharedText() = default;
    /// Implicit, so that a std::string (or a literal) fits wherever a SharedText is wanted.
    SharedText(std::string text);
    SharedText(const char* text);

    const std::string& str() const;
    operator const std::string&() const { return str(); }
    bool empty() const { return str().empty(); }
    /// True when both hold the same stored copy of their characters (or both hold none).
    bool SharesStorageWith(const SharedText& other) const { return text_ == other.text_; }

private:
    std::shared_ptr<const std::string> text_;  ///< null for the empty text
};

std::string operator+(const std::string& left, const SharedText& right);
std::string operator+(const SharedText& left, const std::string& right);
std::string operator+(const char* left, const SharedText& right);
std::string operator+(const SharedText& left, const char* right);

bool operator==(const SharedText& left, const SharedText& right);
bool operator==(const SharedText& left, const std::string& right);
bool operator==(const std::string& left, const SharedText& right);
bool operator==(const SharedText& left, const char* right);
bool operator!=(const SharedText& left, const SharedText& right);
bool operator!=(const SharedText& left, const std::string& right);
bool operator!=(const std::string& left, const SharedText& right);
bool operator!=(const SharedText& left, const char* right);

std::ostream& operator<<(std::ostream& out, const SharedText& text);

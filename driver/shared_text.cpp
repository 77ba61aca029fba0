/*
 * Implements SharedText, whose non-empty text lives in one shared const string and whose empty
 * text has no storage. Every accessor, join, comparison and print goes through str(), which falls
 * back to one static empty string, so a default text and one built from "" behave alike.
 */
#include "driver/shared_text.h"

#include <utility>

namespace {

// A function-local static, made on first use, so str() can return a reference that outlives every
// caller.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

}  // namespace

// An empty text leaves text_ null, so any two empty texts share storage by SharesStorageWith.
SharedText::SharedText(std::string text) {
    if (!text.empty()) text_ = std::make_shared<const std::string>(std::move(text));
}

SharedText::SharedText(const char* text) : SharedText(std::string(text)) {}

const std::string& SharedText::str() const { return text_ ? *text_ : EmptyText(); }

std::string operator+(const std::string& left, const SharedText& right) {
    return left + right.str();
}
std::string operator+(const SharedText& left, const std::string& right) {
    return left.str() + right;
}
std::string operator+(const char* left, const SharedText& right) { return left + right.str(); }
std::string operator+(const SharedText& left, const char* right) { return left.str() + right; }

bool operator==(const SharedText& left, const SharedText& right) {
    return left.str() == right.str();
}
bool operator==(const SharedText& left, const std::string& right) { return left.str() == right; }
bool operator==(const std::string& left, const SharedText& right) { return left == right.str(); }
bool operator==(const SharedText& left, const char* right) { return left.str() == right; }
bool operator!=(const SharedText& left, const SharedText& right) { return !(left == right); }
bool operator!=(const SharedText& left, const std::string& right) { return !(left == right); }
bool operator!=(const std::string& left, const SharedText& right) { return !(left == right); }
bool operator!=(const SharedText& left, const char* right) { return !(left == right); }

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.str(); }

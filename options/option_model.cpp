/*
 * Implements the eight option kinds and the number conversions they share. Every Parse except the
 * boolean one takes its argument through ReadOptionArgument, stores it in the object's public
 * fields and returns null. The boolean one reads at most a sign from the word and returns what
 * follows. Reset puts a value back to its default, and Forget follows it by clearing given. The
 * forget option reaches other options through FindOption, and the integer list reports a range
 * that is too large on standard error and clears g_argumentsOk.
 */
#include "options/option_model.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include "options/argument_reader.h"
#include "platform/ascii_text.h"

namespace {

/// The most values that an integer list may hold after a range was added to it: beyond it a
/// range of a few characters would allocate gigabytes.
constexpr int64_t kLargestRange = 1000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The position of the first character of `text` at or after `from` that is not a digit.
size_t SkipDigits(const std::string& text, size_t from) {
    while (from < text.size() && IsDigit(text[from])) ++from;
    return from;
}

}  // namespace

int32_t TextToInt(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsWhiteSpace(text[i])) ++i;
    bool negative = false;
    // A sign is consumed either way, but only '-' makes the result negative, so "+7" and "7" both
    // give 7.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Beyond this the value is clamped anyway; stop growing it.
    const int64_t ceiling = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // The ceiling is one above the largest int32 so that "-2147483648" still reaches the
        // smallest value exactly. Once the magnitude passes it, further digits are read but
        // ignored, which keeps the product within int64 (at most about 2.1e10).
        if (magnitude <= ceiling) magnitude = magnitude * 10 + (text[i] - '0');
    }
    const int64_t value = negative ? -magnitude : magnitude;
    // Example: "99999999999" stops growing past the ceiling and clamps to 2147483647,
    // "-99999999999" clamps to -2147483648, and "  abc" has no digits and gives 0.
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

std::string IntToText(int32_t value) { return std::to_string(value); }

// ---- C_OptionBase

C_OptionBase::C_OptionBase(const char* optionName) : name(optionName), given(false) {}

// The base has no value, so for echo, forget and via options Reset does nothing and Forget only
// clears given.
void C_OptionBase::Reset() {}

std::string C_OptionBase::Name() const { return name; }

void C_OptionBase::Forget() {
    Reset();
    given = false;
}

// ---- C_OptionBool

C_OptionBool::C_OptionBool(const char* optionName, bool defaultSetting)
    : C_OptionBase(optionName), value(defaultSetting), defaultValue(defaultSetting) {}

std::string C_OptionBool::ValueText() const { return value ? "+ (on)" : "- (off)"; }

void C_OptionBool::Reset() { value = defaultValue; }

const char* C_OptionBool::Parse(const char* rest, void*) {
    // Only a leading '-' turns the option off; '+', any other character or the end of the word
    // turns it on.
    value = *rest != '-';
    // A sign is consumed and the pointer after it is returned; any other character is left for the
    // caller, so "-x" hands back "x" and "x" hands back "x".
    return (*rest == '+' || *rest == '-') ? rest + 1 : rest;
}

// ---- C_OptionInt

C_OptionInt::C_OptionInt(const char* optionName, int32_t defaultSetting)
    : C_OptionBase(optionName), value(defaultSetting), defaultValue(defaultSetting) {}

std::string C_OptionInt::ValueText() const { return IntToText(value); }

void C_OptionInt::Reset() { value = defaultValue; }

const char* C_OptionInt::Parse(const char* rest, void*) {
    // TextToInt turns an argument that is not a number into 0 and clamps one outside the 32-bit
    // range.
    value = TextToInt(ReadOptionArgument(Name(), rest));
    return nullptr;
}

// ---- C_OptionString

C_OptionString::C_OptionString(const char* optionName)
    : C_OptionBase(optionName), assigned(false) {}

C_OptionString::C_OptionString(const char* optionName, std::string defaultSetting)
    : C_OptionBase(optionName), value(defaultSetting), defaultValue(std::move(defaultSetting)),
      assigned(false) {}

std::string C_OptionString::ValueText() const { return value; }

void C_OptionString::Reset() { value = defaultValue; }

const char* C_OptionString::Parse(const char* rest, void*) {
    value = ReadOptionArgument(Name(), rest);
    // Records that a value was parsed, even when it equals the default.
    assigned = true;
    return nullptr;
}

// ---- C_OptionStringList

C_OptionStringList::C_OptionStringList(const char* optionName)
    : C_OptionBase(optionName), cStrings(nullptr) {}

C_OptionStringList::~C_OptionStringList() { DropCStrings(); }

std::string C_OptionStringList::ValueText() const {
    std::string text;
    // Each value is followed by ", ", the last one too: {"a", "b"} gives "a, b, ".
    for (const std::string& value : values) text += value + ", ";
    return text;
}

void C_OptionStringList::Reset() {
    // The cached C array is dropped before the values change, so CStrings never hands out copies
    // of values that no longer exist; Parse does the same.
    DropCStrings();
    values.clear();
}

const char* C_OptionStringList::Parse(const char* rest, void*) {
    DropCStrings();
    values.push_back(ReadOptionArgument(Name(), rest));
    return nullptr;
}

char** C_OptionStringList::CStrings() {
    if (cStrings != nullptr) return cStrings;
    // One slot more than there are values holds the terminating null, which DropCStrings relies on
    // to find the end; an empty list gives an array holding only that null.
    cStrings = new char*[values.size() + 1];
    for (size_t i = 0; i < values.size(); ++i) {
        cStrings[i] = new char[values[i].size() + 1];
        std::memcpy(cStrings[i], values[i].c_str(), values[i].size() + 1);
    }
    cStrings[values.size()] = nullptr;
    return cStrings;
}

void C_OptionStringList::DropCStrings() {
    if (cStrings == nullptr) return;
    // Frees each copy up to the null slot, then the array itself; resetting cStrings to null makes
    // the next CStrings build afresh and a second drop do nothing.
    for (char** copy = cStrings; *copy != nullptr; ++copy) delete[] *copy;
    delete[] cStrings;
    cStrings = nullptr;
}

// ---- C_OptionIntList

C_OptionIntList::C_OptionIntList(const char* optionName) : C_OptionBase(optionName) {}

std::string C_OptionIntList::ValueText() const {
    std::string text;
    size_t i = 0;
    // Consecutive ascending values collapse into runs: {1, 2, 3, 7, 9, 10} gives "1-3 7 9-10".
    // Values are shown in stored order, so {3, 2} stays "3 2".
    while (i < values.size()) {
        const int32_t start = values[i];
        int32_t previous = start;
        // int64_t: a run may end at the largest value without overflow.
        while (i + 1 < values.size() && int64_t{values[i + 1]} == int64_t{previous} + 1) {
            previous = values[++i];
        }
        ++i;
        if (!text.empty()) text += ' ';
        text += IntToText(start);
        if (previous != start) text += "-" + IntToText(previous);
    }
    return text;
}

void C_OptionIntList::Reset() { values.clear(); }

const char* C_OptionIntList::Parse(const char* rest, void*) {
    std::string s = ReadOptionArgument(Name(), rest);
    // Eats the argument from the front, one item per pass: digits, optionally a '-' and more
    // digits, then one separator of any kind. "1-3,7" adds 1, 2 and 3, leaves ",7", drops the
    // comma and then adds 7.
    while (!s.empty()) {
        const size_t p = SkipDigits(s, 0);
        if (p < s.size() && s[p] == '-') {
            const size_t q = SkipDigits(s, p + 1);
            const bool hasLow = p > 0;
            const bool hasHigh = q > p + 1;
            // Bounds are held in int64 so hi - lo + 1 cannot overflow when the ends lie far apart.
            int64_t lo = TextToInt(s.substr(0, p));
            int64_t hi = TextToInt(s.substr(p + 1, q - p - 1));
            if (!hasHigh) hi = lo;  // "5-" names 5 alone
            if (!hasLow) lo = hi;   // "-5" names 5 alone
            // Reversed ranges are accepted: "5-2" adds 2, 3, 4 and 5.
            if (lo > hi) std::swap(lo, hi);
            if (!hasLow && !hasHigh) {
                // "-" alone names nothing
            } else if (static_cast<int64_t>(values.size()) + (hi - lo + 1) > kLargestRange) {
                // The whole range is refused when the list would then hold more than kLargestRange
                // values in all. On an empty list "1-1000000" fits and "0-1000000" does not;
                // parsing continues with the rest of the argument.
                std::fprintf(stderr, "\nERROR: Range too large in %s\n\n", Name().c_str());
                std::fflush(stderr);
                g_argumentsOk = false;
            } else {
                values.reserve(values.size() + static_cast<size_t>(hi - lo + 1));
                for (int64_t v = lo; v <= hi; ++v) values.push_back(static_cast<int32_t>(v));
            }
            s.erase(0, q);
        } else {
            // When the first character is neither a digit nor a dash, p is 0 and no number is
            // added. The erase below then drops that character, so every pass shortens s: "x5"
            // becomes "5".
            if (p > 0) values.push_back(TextToInt(s.substr(0, p)));
            s.erase(0, p);
        }
        if (!s.empty()) s.erase(0, 1);
    }
    return nullptr;
}

// ---- C_OptionEcho, C_OptionForget, C_OptionVia

C_OptionEcho::C_OptionEcho(const char* optionName) : C_OptionBase(optionName) {}

std::string C_OptionEcho::ValueText() const { return ""; }

const char* C_OptionEcho::Parse(const char* rest, void*) {
    const std::string text = ReadOptionArgument(Name(), rest);
    // fwrite writes every byte, zero bytes included; the line feed follows and the stream is
    // flushed at once.
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return nullptr;
}

C_OptionForget::C_OptionForget(const char* optionName) : C_OptionBase(optionName) {}

std::string C_OptionForget::ValueText() const { return ""; }

const char* C_OptionForget::Parse(const char* rest, void*) {
    const std::string text = ReadOptionArgument(Name(), rest);
    int matchedLength = 0;
    // A name that FindOption does not find is ignored without a message; matchedLength is not
    // looked at.
    if (C_OptionBase* option = FindOption(text.c_str(), matchedLength)) option->Forget();
    return nullptr;
}

C_OptionVia::C_OptionVia(const char* optionName) : C_OptionBase(optionName) {}

std::string C_OptionVia::ValueText() const { return ""; }

const char* C_OptionVia::Parse(const char* rest, void*) {
    // The named file goes to PushViaFile, and nothing of the word remains to be parsed.
    PushViaFile(ReadOptionArgument(Name(), rest));
    return nullptr;
}

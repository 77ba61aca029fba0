#include "platform/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Only the 52 ASCII letters have a case; every other byte, 8-bit ones included, stays.
TEST(AsciiCase, ChangesOnlyTheAsciiLetters) {
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const bool upper = byte >= 'A' && byte <= 'Z';
        const bool lower = byte >= 'a' && byte <= 'z';
        EXPECT_EQ(AsciiUpper(c), lower ? static_cast<char>(byte - 32) : c) << byte;
        EXPECT_EQ(AsciiLower(c), upper ? static_cast<char>(byte + 32) : c) << byte;
    }
}

TEST(AsciiCase, TurnsTextsInPlaceAndComparesThem) {
    char word[] = "-Via\xC9x";
    LowerCaseInPlace(word);
    EXPECT_STREQ(word, "-via\xC9x");
    UpperCaseInPlace(word);
    EXPECT_STREQ(word, "-VIA\xC9X");
    std::string text = "ZAR++ 5.0";
    LowerCaseInPlace(text);
    EXPECT_EQ(text, "zar++ 5.0");
    EXPECT_EQ(UpperCased("p_s.Via"), "P_S.VIA");

    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"DirLocations", "dirlocations", true},
        {"", "", true},
        {"Path", "Paths", false},
        {"\xE9t\xE9", "\xC9T\xC9", false},  // 8-bit letters have no case here
        {"[", "{", false},                  // nor have the bytes 32 apart from letters
    };
    for (const Case& c : cases) EXPECT_EQ(SameIgnoringAsciiCase(c.a, c.b), c.same) << c.a;
}

}  // namespace

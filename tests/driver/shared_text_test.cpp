/*
 * Checks three things about SharedText. Copies point at one stored string while separately built
 * equal texts do not; a text built from an empty string shares storage with a default one; and the
 * type converts to const std::string& and mixes with strings in +, ==, != and stream output.
 */
#include "driver/shared_text.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(SharedTextTest, CopiesShareOneStoredText) {
    const SharedText line = std::string("-via \"proj.via\"");
    const SharedText copy = line;
    EXPECT_TRUE(copy.SharesStorageWith(line));
    // The same address from str() shows that the copies share the std::string object itself, not
    // just equal contents.
    EXPECT_EQ(&copy.str(), &line.str());

    const SharedText equal = std::string("-via \"proj.via\"");
    EXPECT_FALSE(equal.SharesStorageWith(line));
    EXPECT_EQ(equal, line);
}

TEST(SharedTextTest, EmptyTextsHoldNothing) {
    const SharedText none;
    const SharedText madeEmpty = std::string();
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.str(), "");
    // Empty texts cannot be told apart by SharesStorageWith, because all of them share storage
    // with the default one.
    EXPECT_TRUE(madeEmpty.SharesStorageWith(none));
    EXPECT_FALSE(SharedText("x").empty());
}

TEST(SharedTextTest, ReadsLikeAString) {
    const SharedText text = "-op out";
    const std::string before = "a ";
    EXPECT_EQ(before + text, "a -op out");
    EXPECT_EQ(text + before, "-op outa ");
    EXPECT_EQ("[" + text + "]", "[-op out]");
    EXPECT_TRUE(text == "-op out");
    EXPECT_TRUE(text == std::string("-op out"));
    EXPECT_TRUE(std::string("-op out") == text);
    EXPECT_TRUE(text != "-op");
    EXPECT_TRUE(text != SharedText());
    const std::string& asString = text;
    EXPECT_EQ(asString, "-op out");
    std::ostringstream printed;
    printed << text;
    EXPECT_EQ(printed.str(), "-op out");
}

}  // namespace

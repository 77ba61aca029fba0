#include "environment/products.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "options/catalogue.h"
#include "support/process_state.h"

namespace {

TEST(ProductTableTest, RowsInUsageOrderWithTheirOwnTables) {
    const struct {
        int32_t mask;
        const char *id, *prefix, *baseName;
        bool flag;
        const OptionIndexEntry* index;
        int32_t indexCount;
        C_OptionBase* const* list;
        int32_t listCount;
        const SettingsLayoutRecord* layout;
    } rows[] = {
        {2, "ZODED", "YVCPP", "zoded", false, g_optionIndexZoded, 166, g_optionListZoded, 69,
         g_settingsLayoutZoded},
        {1, "ZAR", "YVC", "zar", false, g_optionIndexZar, 129, g_optionListZar, 68,
         g_settingsLayoutZar},
        {8, "RIZ", "YVF", "riz", true, g_optionIndexRiz, 76, g_optionListRiz, 39,
         g_settingsLayoutRiz},
        {4, "VID", "YVJ", "vid", true, g_optionIndexVid, 81, g_optionListVid, 43,
         g_settingsLayoutVid},
    };
    for (int row = 0; row < 4; ++row) {
        const ProductRecord& product = g_products[row];
        const auto& expected = rows[row];
        SCOPED_TRACE(expected.id);
        EXPECT_EQ(product.productMask, expected.mask);
        EXPECT_STREQ(product.id, expected.id);
        EXPECT_EQ(std::string(product.binVariable), std::string(expected.prefix) + "BIN");
        EXPECT_EQ(std::string(product.helpVariable), std::string(expected.prefix) + "HELPFILES");
        EXPECT_EQ(std::string(product.outputVariable), std::string(expected.prefix) + "OUTPATH");
        EXPECT_STREQ(product.baseName1, expected.baseName);
        EXPECT_STREQ(product.baseName2, expected.baseName);
        EXPECT_STREQ(product.baseName3, expected.baseName);
        EXPECT_EQ(product.flag, expected.flag);
        EXPECT_EQ(product.optionIndex, expected.index);
        EXPECT_EQ(product.optionIndexCount, expected.indexCount);
        EXPECT_EQ(product.optionList, expected.list);
        EXPECT_EQ(product.optionListCount, expected.listCount);
        EXPECT_EQ(product.settingsLayout, expected.layout);
    }
    const ProductRecord& end = g_products[4];
    EXPECT_EQ(end.id, nullptr);
    EXPECT_EQ(end.productMask, 0);
    EXPECT_EQ(end.optionIndex, nullptr);
    EXPECT_EQ(end.optionList, nullptr);
}

class FindProductTest : public ProcessStateTest {};

TEST_F(FindProductTest, SelectsRowByNameOrClearsSelection) {
    const struct {
        std::string name;
        int32_t row;
    } cases[] = {
        {"ZODED", 0}, {"zoded", 0}, {"ZoDeD", 0},
        {"ZAR++", 0}, {"zar++", 0}, {"ZARPP", 0}, {"zArpP", 0},  // the C one with two pluses
        {"ZAR", 1}, {"zar", 1},
        {"RIZ", 2}, {"riz", 2},
        {"VID", 3}, {"Vid", 3},
        {"YVC", -1}, {"YVCP", -1}, {"YVCPP", -1}, {"YVJAVA", -1}, {"Tavk", -1},
        {"ZODEDX", -1}, {"ZODED+", -1}, {"ZAR+", -1}, {"ZA", -1}, {" ZAR", -1}, {"ZAR ", -1},
        {"", -1},
        {"ZAR       ", -1},        // ten characters: the first nine are not an id
        {"ZODEDZODED", -1},
        {std::string(300, '+'), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_currentProduct = 2;  // an earlier selection must never survive a failed lookup
        std::string name = c.name;
        EXPECT_EQ(FindProduct(name.c_str()), c.row != -1);
        EXPECT_EQ(g_currentProduct, c.row);
        EXPECT_EQ(name, c.name);  // the name itself is left as it was
    }
}

TEST_F(FindProductTest, LaterCallReplacesSelection) {
    ASSERT_TRUE(FindProduct("vid"));
    ASSERT_TRUE(FindProduct("zar"));
    EXPECT_EQ(g_currentProduct, 1);
    EXPECT_FALSE(FindProduct("nothing"));
    EXPECT_EQ(g_currentProduct, -1);
}

TEST(GetProductDescriptionTest, ExactIdOrEmptyText) {
    const struct {
        const char* id;
        const char* expected;
    } cases[] = {
        {"ZAR", "YV C Source Code Analyser"},
        {"ZODED", "YV C++ Source Code Analyser"},
        {"YVJAVA", "YV Java Source Code Analyser"},
        {"Tavk", "Tavk"},
        {"VID", ""},   // the description table names the Java product differently
        {"RIZ", ""},
        {"zar", ""},   // case matters here
        {"ZA", ""},
        {"ZARX", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const char* description = GetProductDescription(c.id);
        ASSERT_NE(description, nullptr);
        EXPECT_STREQ(description, c.expected);
    }
}

}  // namespace

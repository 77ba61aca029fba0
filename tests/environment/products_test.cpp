#include "environment/products.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "platform/ascii_case.h"
#include "support/process_state.h"

namespace {

// The rows in usage order, each with the variable prefix the README names for finding the
// installation, its base name as the lower-case id, a product bit of its own and tables of
// its own; then the end row. What the tables hold is the catalogue test's business.
TEST(ProductTableTest, RowsInUsageOrderWithTheirPrefixesAndOwnTables) {
    const struct {
        const char* id;
        const char* prefix;
    } rows[] = {{"ZODED", "YVCPP"}, {"ZAR", "YVC"}, {"RIZ", "YVF"}, {"VID", "YVJ"}};
    std::set<int32_t> masks;
    std::set<const void*> tables;
    for (size_t row = 0; row < std::size(rows); ++row) {
        const ProductRecord& product = g_products[row];
        SCOPED_TRACE(rows[row].id);
        ASSERT_STREQ(product.id, rows[row].id);
        const std::string prefix = rows[row].prefix;
        EXPECT_EQ(product.binVariable, prefix + "BIN");
        EXPECT_EQ(product.helpVariable, prefix + "HELPFILES");
        EXPECT_EQ(product.outputVariable, prefix + "OUTPATH");
        std::string baseName = product.id;
        LowerCaseInPlace(baseName);
        for (const char* name : {product.baseName1, product.baseName2, product.baseName3}) {
            EXPECT_EQ(name, baseName);
        }
        const int32_t mask = product.productMask;
        EXPECT_TRUE(mask > 0 && (mask & (mask - 1)) == 0) << "not a single bit: " << mask;
        EXPECT_TRUE(masks.insert(mask).second) << "a bit shared with another product";
        for (const void* table : {static_cast<const void*>(product.optionIndex),
                                  static_cast<const void*>(product.optionList),
                                  static_cast<const void*>(product.settingsLayout)}) {
            EXPECT_NE(table, nullptr);
            EXPECT_TRUE(tables.insert(table).second) << "a table shared with another product";
        }
        EXPECT_GT(product.optionIndexCount, 0);
        EXPECT_GT(product.optionListCount, 0);
    }
    const ProductRecord& end = g_products[std::size(rows)];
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

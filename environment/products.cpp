/*
 * Holds the product table and the description table, each ended by a sentinel row, and the
 * selection index g_currentProduct. FindProduct normalises a name and scans g_products, setting
 * the index. GetProductDescription scans the descriptions by exact id. ProductVariablePrefix cuts
 * the three-character suffix off a row's bin variable. g_currentProduct stays -1 until FindProduct
 * succeeds, so a lookup must succeed before the index is used on g_products.
 */
#include "environment/products.h"

#include <cstring>
#include <iterator>
#include <string>

#include "environment/paths.h"
#include "options/catalogue.h"

namespace {

/// The number of entries of an option table, as the product table holds it.
template <typename Table>
constexpr int32_t Count(const Table& table) {
    // std::size gives an array's element count at compile time; the cast matches the int32_t count
    // fields of ProductRecord.
    return static_cast<int32_t>(std::size(table));
}

}  // namespace

// The all-null last row stops every scan, since the loops end when id is null; a new product goes
// before it, and the declared size of 5 must grow with it.
const ProductRecord g_products[5] = {
    {2, "ZODED", "YVCPPBIN", "YVCPPHELPFILES", "zoded", g_settingsLayoutZoded, "zoded", false,
     "YVCPPOUTPATH", "zoded", g_optionIndexZoded, Count(g_optionIndexZoded), g_optionListZoded,
     Count(g_optionListZoded)},
    {1, "ZAR", "YVCBIN", "YVCHELPFILES", "zar", g_settingsLayoutZar, "zar", false, "YVCOUTPATH",
     "zar", g_optionIndexZar, Count(g_optionIndexZar), g_optionListZar,
     Count(g_optionListZar)},
    {8, "RIZ", "YVFBIN", "YVFHELPFILES", "riz", g_settingsLayoutRiz, "riz", true, "YVFOUTPATH",
     "riz", g_optionIndexRiz, Count(g_optionIndexRiz), g_optionListRiz,
     Count(g_optionListRiz)},
    {4, "VID", "YVJBIN", "YVJHELPFILES", "vid", g_settingsLayoutVid, "vid", true, "YVJOUTPATH",
     "vid", g_optionIndexVid, Count(g_optionIndexVid), g_optionListVid,
     Count(g_optionListVid)},
    {0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false, nullptr, nullptr, nullptr,
     0, nullptr, 0},
};

int32_t g_currentProduct = -1;

const ProductDescription g_productDescriptions[5] = {
    {"Tavk", "Tavk"},
    {"ZAR", "YV C Source Code Analyser"},
    {"ZODED", "YV C++ Source Code Analyser"},
    {"YVJAVA", "YV Java Source Code Analyser"},
    {"", ""},
};

namespace {

/// The longest part of a product name that the lookup looks at.
constexpr size_t kProductNameLimit = 9;

/// The C++ analyser may also be named after the C one with two plus signs ("ZAR++"), which
/// reads as this once every "+" became "P".
constexpr const char* kZodedAlias = "ZARPP";
// Row 0 of g_products is ZODED; reordering the table must keep this index in step.
constexpr int32_t kZodedRow = 0;

}  // namespace

bool FindProduct(const char* name) {
    g_currentProduct = -1;
    if (name == nullptr) return false;
    std::string copy = std::string(name).substr(0, kProductNameLimit);
    for (char& c : copy) {
        // For example "zar++" becomes "zarPP", which matches kZodedAlias without regard to case
        // and selects row 0.
        if (c == '+') c = 'P';
    }
    if (TextEqualsIgnoreCase(copy.c_str(), kZodedAlias)) {
        g_currentProduct = kZodedRow;
        return true;
    }
    for (int32_t row = 0; g_products[row].id != nullptr; ++row) {
        if (TextEqualsIgnoreCase(g_products[row].id, copy.c_str())) {
            g_currentProduct = row;
            return true;
        }
    }
    return false;
}

const char* GetProductDescription(const char* id) {
    const ProductDescription* row = g_productDescriptions;
    // The end row's empty id stops the scan; a null id or no match returns that row's description,
    // which is empty.
    for (; row->id[0] != '\0'; ++row) {
        if (id != nullptr && strcmp(row->id, id) == 0) return row->description;
    }
    return row->description;
}

std::string ProductVariablePrefix(const std::string& productText) {
    for (const ProductRecord* row = g_products; row->id != nullptr; ++row) {
        if (productText != row->id) continue;
        std::string prefix = row->binVariable;
        // "YVCPPBIN" minus three characters gives "YVCPP"; every binVariable in the table ends in
        // BIN.
        return prefix.substr(0, prefix.size() - std::strlen("BIN"));
    }
    return productText;
}

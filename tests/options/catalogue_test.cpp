// Checks what the option tables must be for the option library to work and as the README
// counts them: each product's index sorted and unique as the lookup needs, leading every
// name to one shared option object; each product's list naming options of its index; the
// objects at their defaults; and the settings layout lists with their shared variables.
// That the tables are what the catalogue generator writes is checked apart from this.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "environment/products.h"
#include "options/argument_reader.h"
#include "options/catalogue.h"
#include "options/catalogue_options.h"
#include "options/settings_layout.h"
#include "support/process_state.h"

namespace {

// Product bits as the product table has them.
const int kZar = 1, kZoded = 2, kVid = 4, kRiz = 8;

struct ProductTables {
    const char* id;
    int bit;
    const OptionIndexEntry* index;
    size_t indexCount;
    C_OptionBase* const* list;
    size_t listCount;
    const SettingsLayoutRecord* layout;
};

const ProductTables kProducts[] = {
    {"ZODED", kZoded, g_optionIndexZoded, 166, g_optionListZoded, 69, g_settingsLayoutZoded},
    {"ZAR", kZar, g_optionIndexZar, 129, g_optionListZar, 68, g_settingsLayoutZar},
    {"RIZ", kRiz, g_optionIndexRiz, 76, g_optionListRiz, 39, g_settingsLayoutRiz},
    {"VID", kVid, g_optionIndexVid, 81, g_optionListVid, 43, g_settingsLayoutVid},
};

void PrintTo(const ProductTables& product, std::ostream* out) { *out << product.id; }

// The object that a product's index lists under `name`, or null.
C_OptionBase* Lookup(const ProductTables& product, const std::string& name) {
    for (size_t i = 0; i < product.indexCount; ++i) {
        if (name == product.index[i].name) return product.index[i].option;
    }
    return nullptr;
}

std::string ProductName(const testing::TestParamInfo<ProductTables>& info) {
    return info.param.id;
}

/// The distinct option objects of the indexes of `products`.
std::set<C_OptionBase*> OptionsOf(std::initializer_list<ProductTables> products) {
    std::set<C_OptionBase*> options;
    for (const ProductTables& product : products) {
        for (size_t i = 0; i < product.indexCount; ++i) options.insert(product.index[i].option);
    }
    return options;
}

// The library holds 111 options; ZAR accepts 70 of them under 129 names and lists 68.
TEST(OptionCatalogue, HoldsTheNumbersOfOptionsTheReadmeGives) {
    EXPECT_EQ(OptionsOf({kProducts[0], kProducts[1], kProducts[2], kProducts[3]}).size(), 111u);
    const ProductTables& zar = kProducts[1];
    EXPECT_EQ(OptionsOf({zar}).size(), 70u);
    EXPECT_EQ(zar.indexCount, 129u);
    EXPECT_EQ(zar.listCount, 68u);
}

class ProductTablesTest : public testing::TestWithParam<ProductTables> {};

TEST_P(ProductTablesTest, IndexIsLowerCaseUniqueAndStrictlyAscending) {
    const ProductTables& product = GetParam();
    for (size_t i = 0; i < product.indexCount; ++i) {
        const char* name = product.index[i].name;
        ASSERT_NE(name, nullptr) << "entry " << i;
        EXPECT_NE(product.index[i].option, nullptr) << name;
        EXPECT_TRUE(std::none_of(name, name + std::strlen(name),
                                 [](char c) { return c >= 'A' && c <= 'Z'; }))
            << name;
        if (i > 0) {
            EXPECT_LT(std::strcmp(product.index[i - 1].name, name), 0) << name;
        }
    }
}

// The product table gives the counts of the tables here, and the lookup stops there.
TEST_P(ProductTablesTest, ProductRowHasTheTablesAndTheirCounts) {
    const ProductTables& product = GetParam();
    const ProductRecord* row = &g_products[0];
    while (row->id != nullptr && std::strcmp(row->id, product.id) != 0) ++row;
    ASSERT_NE(row->id, nullptr);
    EXPECT_EQ(row->productMask, product.bit);
    EXPECT_EQ(row->optionIndex, product.index);
    EXPECT_EQ(static_cast<size_t>(row->optionIndexCount), product.indexCount);
    EXPECT_EQ(row->optionList, product.list);
    EXPECT_EQ(static_cast<size_t>(row->optionListCount), product.listCount);
    EXPECT_EQ(row->settingsLayout, product.layout);
}

// Every name leads to an option whose full name the index holds too, leading to the same
// object: a short name is another way to one option, never an option of its own.
TEST_P(ProductTablesTest, IndexLeadsEveryNameToTheOptionOfItsFullName) {
    const ProductTables& product = GetParam();
    for (size_t i = 0; i < product.indexCount; ++i) {
        const OptionIndexEntry& entry = product.index[i];
        ASSERT_NE(entry.option, nullptr) << entry.name;
        EXPECT_EQ(Lookup(product, entry.option->name), entry.option) << entry.name;
    }
}

// The list names options of the index, each once; only options the README names as left out
// of every list ("customreport", "msgref") and, for ZODED, options of other languages are
// missing from it.
TEST_P(ProductTablesTest, ListNamesOptionsOfTheIndexEachOnce) {
    const ProductTables& product = GetParam();
    std::set<C_OptionBase*> listed;
    for (size_t i = 0; i < product.listCount; ++i) {
        C_OptionBase* option = product.list[i];
        ASSERT_NE(option, nullptr) << "entry " << i;
        EXPECT_EQ(Lookup(product, option->name), option) << option->name;
        EXPECT_TRUE(listed.insert(option).second) << option->name << " is listed twice";
    }
    std::set<std::string> leftOut;
    for (C_OptionBase* option : OptionsOf({product})) {
        if (listed.count(option) == 0) leftOut.insert(option->name);
    }
    EXPECT_EQ(leftOut.count("customreport"), 1u);
    EXPECT_EQ(leftOut.count("msgref"), 1u);
    if (product.bit != kZoded) {
        EXPECT_EQ(leftOut, (std::set<std::string>{"customreport", "msgref"}));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, ProductTablesTest, testing::ValuesIn(kProducts),
                         ProductName);

// An option that several products accept is one object, so that a value set under one
// product is the value the others read; before any reading each stands at its default.
TEST(OptionObjects, AreSharedBetweenProductsAndStartAtTheirDefaults) {
    std::map<std::string, C_OptionBase*> optionOfName;
    for (const ProductTables& product : kProducts) {
        for (C_OptionBase* option : OptionsOf({product})) {
            SCOPED_TRACE(std::string(product.id) + " " + option->name);
            const auto known = optionOfName.emplace(option->name, option).first;
            EXPECT_EQ(known->second, option) << "another object under the same name";
            EXPECT_FALSE(option->given);
            if (auto* onOff = dynamic_cast<C_OptionBool*>(option)) {
                EXPECT_EQ(onOff->value, onOff->defaultValue);
            } else if (auto* integer = dynamic_cast<C_OptionInt*>(option)) {
                EXPECT_EQ(integer->value, integer->defaultValue);
            } else if (auto* text = dynamic_cast<C_OptionString*>(option)) {
                EXPECT_EQ(text->value, text->defaultValue);
                EXPECT_FALSE(text->assigned);
            } else if (auto* texts = dynamic_cast<C_OptionStringList*>(option)) {
                EXPECT_TRUE(texts->values.empty());
            } else if (auto* integers = dynamic_cast<C_OptionIntList*>(option)) {
                EXPECT_TRUE(integers->values.empty());
            }
        }
    }
    EXPECT_EQ(optionOfName.size(), 111u);
}

TEST(OptionObjects, NamedDefaultsHoldTheirValues) {
    EXPECT_EQ(g_optMaxerrors.value, 10);
    EXPECT_EQ(g_optNamelength.value, 31);
    EXPECT_EQ(g_optXnamelength.value, 6);
    EXPECT_EQ(g_optTabstop.value, 8);
    EXPECT_EQ(g_optPphversion.value, 1);
    EXPECT_EQ(g_optStyle.value, "exdented");
    for (const C_OptionBool* on :
         {&g_optExpandfilenames, &g_optHdrsuppress, &g_optMetrics, &g_optStrict}) {
        EXPECT_TRUE(on->value) << on->name;
    }
}

// Option words resolve through the product's index to the longest name that begins them.
class OptionIndexes : public ProcessStateTest {};

TEST_F(OptionIndexes, ResolveOptionWordsByTheLongestName) {
    struct Case {
        int32_t product;  // row of the product table
        const char* word;
        C_OptionBase* option;
        const char* rest;
    };
    const int32_t zoded = 0, zar = 1, riz = 2, vid = 3;
    const Case cases[] = {
        {zar, "maxe", &g_optMaxcount, "e"},
        {zar, "max5", &g_optMaxcount, "5"},
        {zar, "maxerrors10", &g_optMaxerrors, "10"},
        {zar, "MAXERRORS", &g_optMaxerrors, ""},
        {zar, "n", &g_optNomsg, ""},
        {zar, "no", &g_optNomsg, ""},
        {riz, "t", &g_optTabstop, ""},
        {riz, "tab", &g_optTabstop, ""},
        {vid, "f", &g_optForgetall, ""},
        {vid, "forget", &g_optForgetall, ""},
        {vid, "forgetall", &g_optForgetall, ""},
        {zoded, "sig", &g_optStdisglobal, ""},
        {zar, "k+r", &g_optKPlusR, ""},
        {riz, "align", nullptr, "align"},
        {riz, "xcase", nullptr, "xcase"},
        {vid, "strict", &g_optStandard, "rict"},  // ZAR's "strict" is no VID option
        {zar, "", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(g_products[c.product].id) + " " + c.word);
        g_currentProduct = c.product;
        int matchedLength = -1;
        EXPECT_EQ(FindOption(c.word, matchedLength), c.option);
        EXPECT_STREQ(c.word + matchedLength, c.rest);
    }
}

// The expected settings layouts, written as the records they must hold.
struct ExpectedRecord {
    int32_t kind;
    const char* text;  // category word, or a text setting's initial value (null for none)
    int32_t number;    // an integer setting's initial value, or a buffer's size
};

using Records = std::vector<ExpectedRecord>;

ExpectedRecord Category(const char* word) { return {0, word, 0}; }
ExpectedRecord Text(const char* initial) { return {1, initial, 0}; }
ExpectedRecord Integer(int32_t initial) { return {2, nullptr, initial}; }
ExpectedRecord Buffer(int32_t size) { return {3, nullptr, size}; }
Records Integers(std::initializer_list<int32_t> values) {
    Records records;
    for (int32_t value : values) records.push_back(Integer(value));
    return records;
}

Records Concat(std::initializer_list<Records> parts) {
    Records records;
    for (const Records& part : parts) records.insert(records.end(), part.begin(), part.end());
    return records;
}

// A whole layout: the given records, then the options entry and the end.
Records Layout(std::initializer_list<Records> parts) {
    return Concat({Concat(parts), {{5, "options", 0}, {-1, nullptr, 0}}});
}

const Records kMessages = {
    Category("messages"), Text("++ ERROR ++"), Text("++ WARNING ++"), Text(": <=%s=(%04d) ")};

const Records kCxxJavaLayout = Layout({
    {Category("help"), Buffer(1024), Category("characters"), Text(nullptr),
     Category("internal"), Integer(29)},
    kMessages,
    {Category("levels"), Buffer(500), Category("development")}, Integers({6000, 80, 100, 20000}),
    {Category("cyclomatic")}, Integers({10, 30, 100, 50, 200}),
    {Category("paths")}, Integers({200, 1000, 32000}),
    {Category("debugging"), Text(nullptr), Category("general")},
    Integers({50, 200, 50, 200, 20}),
    {Category("comments")}, Integers({10, 80}),
    {Category("bathtub")}, Integers({50, 200}),
});

// ZAR's and RIZ's layouts agree up to their "general" limits.
const Records kCLayoutUpToGeneral = Concat({
    {Category("help"), Buffer(1024)},
    kMessages,
    {Category("levels"), Buffer(500), Category("development")}, Integers({6000, 80, 100, 20000}),
    {Category("cyclomatic")}, Integers({10, 30, 100, 8, 32}),
    {Category("paths")}, Integers({200, 1000, 32000}),
    {Category("general")},
});

const Records kZarLayout = Layout({
    kCLayoutUpToGeneral, Integers({50, 200, 50, 200, 5, 10, 20, 50}),
    {Category("comments")}, Integers({10, 80}),
    {Category("format"), Buffer(1), Buffer(1)},
});

const Records kRizLayout = Layout({
    kCLayoutUpToGeneral, Integers({50, 10, 50, 200, 5, 10, 20, 50}),
    {Category("comments")}, Integers({10, 80, 300}),
});

const Records& ExpectedLayout(int productBit) {
    switch (productBit) {
    case kZar: return kZarLayout;
    case kRiz: return kRizLayout;
    default: return kCxxJavaLayout;
    }
}

bool AllZero(const void* buffer, int32_t size) {
    const char* bytes = static_cast<const char*>(buffer);
    return std::all_of(bytes, bytes + size, [](char c) { return c == '\0'; });
}

void ExpectRecord(const SettingsLayoutRecord& actual, const ExpectedRecord& expected) {
    ASSERT_EQ(actual.kind, expected.kind);
    const int32_t size = expected.kind == 3 ? expected.number : 0;
    EXPECT_EQ(actual.size, size);
    switch (expected.kind) {
    case 0:
    case 5: EXPECT_STREQ(static_cast<const char*>(actual.target), expected.text); break;
    case 1: EXPECT_STREQ(*static_cast<const char* const*>(actual.target), expected.text); break;
    case 2: EXPECT_EQ(*static_cast<const int32_t*>(actual.target), expected.number); break;
    case 3: EXPECT_TRUE(AllZero(actual.target, actual.size)); break;
    case -1: EXPECT_EQ(actual.target, nullptr); break;
    }
}

TEST_P(ProductTablesTest, SettingsLayoutHoldsItsCategoriesAndInitialValues) {
    const Records& expected = ExpectedLayout(GetParam().bit);
    const SettingsLayoutRecord* layout = GetParam().layout;
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        ASSERT_NO_FATAL_FAILURE(ExpectRecord(layout[i], expected[i]));
    }
}

// A setting is the same variable in every layout that holds it: the same category, position,
// kind and initial value mean the same address, and different ones a different address.
TEST(SettingsLayouts, ShareVariablesExactlyWhereTheSettingIsTheSame) {
    std::map<std::string, void*> addressOfSetting;
    std::map<void*, std::string> settingAtAddress;
    for (const ProductTables& product : kProducts) {
        const ExpectedRecord* category = nullptr;
        int position = 0;
        const Records& expected = ExpectedLayout(product.bit);
        for (size_t i = 0; i < expected.size(); ++i) {
            const ExpectedRecord& record = expected[i];
            ASSERT_EQ(product.layout[i].kind, record.kind) << product.id << " record " << i;
            if (record.kind == 0) {
                category = &record;
                position = 0;
                continue;
            }
            if (record.kind != 1 && record.kind != 2 && record.kind != 3) continue;
            const std::string key = std::string(category->text) + "/" +
                                    std::to_string(position++) + "/" +
                                    std::to_string(record.kind) + "/" +
                                    (record.text ? record.text : "") + "/" +
                                    std::to_string(record.number);
            void* address = product.layout[i].target;
            auto known = addressOfSetting.emplace(key, address).first;
            EXPECT_EQ(known->second, address) << product.id << " " << key;
            auto owner = settingAtAddress.emplace(address, key).first;
            EXPECT_EQ(owner->second, key) << product.id << " " << key;
        }
    }
    // The hard error text belongs with the message texts but stands in no layout.
    EXPECT_STREQ(g_messageHardError, "++ HARD ERROR ++");
    EXPECT_EQ(settingAtAddress.count(&g_messageHardError), 0u);
    EXPECT_EQ(addressOfSetting.at("messages/0/1/++ ERROR ++/0"), &g_messageError);
}

}  // namespace

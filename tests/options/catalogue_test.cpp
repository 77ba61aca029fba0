// Checks the written option tables against the catalogue of analyser options below: every
// product's option index and option list, the option objects' kinds and defaults, and the
// settings layout lists with their shared variables.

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

enum Kind { kOnOff, kInteger, kText, kTextList, kIntegerList, kEcho, kForget, kVia };

// Product bits as the product table has them.
const int kZar = 1, kZoded = 2, kVid = 4, kRiz = 8, kAll = kZar | kZoded | kVid | kRiz;

struct CatalogueRow {
    const char* name;
    Kind kind;
    const char* defaultValue;  // "on"/"off", a number, or a text; empty when none
    const char* shortNames;    // separated by blanks
    int products;
};

const CatalogueRow kCatalogue[] = {
    {"align",                      kTextList,    "",         "a",           kZar | kZoded},
    {"allowconstconvdeduction",    kOnOff,       "off",      "accd",        kZoded},
    {"arithrsh",                   kOnOff,       "off",      "ar",          kZar},
    {"bitsigned",                  kOnOff,       "off",      "bits",        kZar},
    {"calling",                    kText,        "",         "",            kZar},
    {"callpack",                   kText,        "",         "",            kZar},
    {"classpath",                  kText,        "",         "",            kVid},
    {"closeprec",                  kText,        "",         "",            kVid},
    {"comment",                    kText,        "",         "co",          kZar},
    {"completeclasses",            kOnOff,       "off",      "cc",          kZoded},
    {"createpph",                  kOnOff,       "off",      "cpph",        kZoded},
    {"customreport",               kTextList,    "",         "",            kAll},
    {"d",                          kTextList,    "",         "",            kZar | kZoded},
    {"debug",                      kTextList,    "",         "deb",         kAll},
    {"declundented",               kOnOff,       "off",      "declu",       kZoded},
    {"delayparsefntemplates",      kOnOff,       "off",      "dpft",        kZoded},
    {"echo",                       kEcho,        "",         "e",           kAll},
    {"encoding",                   kText,        "",         "en",          kAll},
    {"expandfilenames",            kOnOff,       "on",       "ef",          kAll},
    {"extensions",                 kTextList,    "",         "ex",          kZar},
    {"file",                       kText,        "",         "",            kAll},
    {"foldplainchar",              kOnOff,       "off",      "fpc",         kZar},
    {"forceinclude",               kText,        "",         "fi",          kZar | kZoded},
    {"forgetall",                  kForget,      "",         "f forget",    kAll},
    {"format",                     kText,        "",         "",            kAll},
    {"hdrsuppress",                kOnOff,       "on",       "hdr",         kAll},
    {"help",                       kOnOff,       "off",      "h",           kAll},
    {"hiddenmessage",              kOnOff,       "off",      "hm",          kAll},
    {"hiddenwarnings",             kOnOff,       "off",      "hw",          kAll},
    {"hidemacrowarnings",          kOnOff,       "off",      "hmw",         kZoded},
    {"html",                       kOnOff,       "off",      "",            kAll},
    {"i",                          kTextList,    "",         "",            kZar | kZoded},
    {"indentlevel",                kInteger,     "0",        "il",          kZar},
    {"intrinsictype",              kTextList,    "",         "it",          kZar | kZoded},
    {"introducefriendnames",       kOnOff,       "off",      "ifn",         kZoded},
    {"javadoctag",                 kTextList,    "",         "",            kVid},
    {"k+r",                        kText,        "",         "",            kZar},
    {"keywords",                   kTextList,    "",         "kw",          kZoded},
    {"layoutfile",                 kText,        "",         "lf",          kZoded},
    {"layoutignoreheaders",        kOnOff,       "off",      "lih",         kZoded},
    {"layoutindentwidth",          kInteger,     "0",        "liw",         kZoded},
    {"layoutusehangingindent",     kOnOff,       "off",      "luhi",        kZoded},
    {"libraryusagefile",           kText,        "",         "luf",         kZoded},
    {"line",                       kOnOff,       "off",      "l",           kAll},
    {"list",                       kVia,         "",         "",            kAll},
    {"machine",                    kText,        "",         "",            kZoded},
    {"maxcount",                   kInteger,     "0",        "max",         kAll},
    {"maxerrors",                  kInteger,     "10",       "maxerr",      kAll},
    {"messagesonly",               kOnOff,       "off",      "m",           kAll},
    {"metrics",                    kOnOff,       "on",       "met",         kAll},
    {"msgref",                     kText,        "",         "",            kAll},
    {"namelength",                 kInteger,     "31",       "na",          kZar},
    {"namerulefile",               kText,        "",         "nrf",         kAll},
    {"nestedcomments",             kOnOff,       "off",      "nc",          kZoded},
    {"nocache",                    kOnOff,       "off",      "",            kZoded},
    {"nocallfrom",                 kTextList,    "",         "nocf",        kZoded},
    {"nocallto",                   kTextList,    "",         "noct",        kZoded},
    {"noctlg",                     kTextList,    "",         "",            kZoded},
    {"nodecl",                     kTextList,    "",         "",            kZoded},
    {"noderivedfrom",              kTextList,    "",         "nodf",        kZoded},
    {"noderivedto",                kTextList,    "",         "nodt",        kZoded},
    {"noinclfrom",                 kTextList,    "",         "noif",        kZoded},
    {"noinclto",                   kTextList,    "",         "noit",        kZoded},
    {"nometrics",                  kTextList,    "",         "nomet",       kZoded},
    {"nomsg",                      kIntegerList, "",         "n no",        kAll},
    {"noreffrom",                  kTextList,    "",         "norf",        kZoded},
    {"norefto",                    kTextList,    "",         "nort",        kZoded},
    {"nosort",                     kOnOff,       "off",      "",            kAll},
    {"onelineonly",                kOnOff,       "off",      "one",         kAll},
    {"only",                       kIntegerList, "",         "o",           kAll},
    {"outputpath",                 kText,        "",         "op",          kAll},
    {"overwrite",                  kOnOff,       "off",      "over",        kZar},
    {"ppfilename",                 kOnOff,       "off",      "ppf",         kZar | kZoded},
    {"pph",                        kTextList,    "",         "",            kZoded},
    {"pphversion",                 kInteger,     "1",        "pphv",        kZoded},
    {"pplist",                     kOnOff,       "off",      "ppl",         kZar | kZoded},
    {"ppmetrics",                  kOnOff,       "off",      "ppm",         kZar | kZoded},
    {"pponly",                     kOnOff,       "off",      "ppo",         kZoded},
    {"propagatetemplateparameter", kOnOff,       "off",      "ptp",         kZoded},
    {"quiet",                      kTextList,    "",         "q",           kZar | kZoded},
    {"references",                 kOnOff,       "off",      "ref",         kAll},
    {"remark",                     kTextList,    "",         "rem",         kAll},
    {"searchdependentbaseclasses", kOnOff,       "off",      "sdep",        kZoded},
    {"settings",                   kOnOff,       "off",      "set",         kAll},
    {"size",                       kTextList,    "",         "s",           kZar | kZoded},
    {"skippragma",                 kTextList,    "",         "spragma",     kZar},
    {"slashwhite",                 kOnOff,       "off",      "sl",          kZar | kZoded},
    {"sql",                        kOnOff,       "off",      "",            kZoded},
    {"sqlvendor",                  kText,        "",         "sv",          kZoded},
    {"standard",                   kOnOff,       "off",      "st",          kAll},
    {"stdisglobal",                kOnOff,       "off",      "sig",         kZoded},
    {"strict",                     kOnOff,       "on",       "str",         kZar},
    {"style",                      kText,        "exdented", "sty",         kZar},
    {"summary",                    kOnOff,       "off",      "summ",        kAll},
    {"suppresslvl",                kIntegerList, "",         "su",          kAll},
    {"syntaxreccmds",              kText,        "",         "rec",         kVid},
    {"systemdefine",               kTextList,    "",         "sd",          kZoded},
    {"systeminclude",              kTextList,    "",         "si",          kZoded},
    {"tablesummary",               kOnOff,       "off",      "tsumm",       kAll},
    {"tabstop",                    kInteger,     "8",        "t tab",       kAll},
    {"textonly",                   kOnOff,       "off",      "text",        kAll},
    {"threshold",                  kTextList,    "",         "thresh",      kAll},
    {"total",                      kOnOff,       "off",      "",            kAll},
    {"unsignedchar",               kOnOff,       "off",      "u",           kZar},
    {"usrfile",                    kText,        "",         "usr",         kAll},
    {"usrpath",                    kText,        "",         "up",          kAll},
    {"version",                    kOnOff,       "off",      "ver",         kAll},
    {"via",                        kVia,         "",         "",            kAll},
    {"warncall",                   kTextList,    "",         "wc",          kZar | kZoded},
    {"xcase",                      kOnOff,       "off",      "xc",          kZar},
    {"xnamelength",                kInteger,     "6",        "xn",          kZar},
};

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

std::vector<std::string> Words(const char* text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// Every name of the catalogue (full and short) with the row it belongs to.
std::map<std::string, const CatalogueRow*> NamesOf(int productBit) {
    std::map<std::string, const CatalogueRow*> names;
    for (const CatalogueRow& row : kCatalogue) {
        if ((row.products & productBit) == 0) continue;
        names[row.name] = &row;
        for (const std::string& shortName : Words(row.shortNames)) names[shortName] = &row;
    }
    return names;
}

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

TEST(CatalogueTable, HasTheCountsOfEachKindAndProductSet) {
    std::map<Kind, int> byKind;
    std::map<int, int> byProducts;
    for (const CatalogueRow& row : kCatalogue) {
        ++byKind[row.kind];
        ++byProducts[row.products];
    }
    EXPECT_EQ(std::size(kCatalogue), 111u);
    EXPECT_EQ(byKind, (std::map<Kind, int>{{kOnOff, 46}, {kInteger, 8}, {kText, 21},
                                           {kTextList, 29}, {kIntegerList, 3}, {kEcho, 1},
                                           {kForget, 1}, {kVia, 2}}));
    EXPECT_EQ(byProducts, (std::map<int, int>{{kAll, 41}, {kZar | kZoded, 12}, {kZar, 17},
                                              {kZoded, 37}, {kVid, 4}}));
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

TEST_P(ProductTablesTest, IndexHoldsEveryNameOfTheProductAndNothingElse) {
    const ProductTables& product = GetParam();
    const std::map<std::string, const CatalogueRow*> expected = NamesOf(product.bit);
    EXPECT_EQ(product.indexCount, expected.size());
    std::map<const CatalogueRow*, C_OptionBase*> objectOfRow;
    for (size_t i = 0; i < product.indexCount; ++i) {
        const auto found = expected.find(product.index[i].name);
        ASSERT_NE(found, expected.end()) << product.index[i].name << " is not an option here";
        const CatalogueRow* row = found->second;
        C_OptionBase* option = product.index[i].option;
        EXPECT_EQ(option->name, row->name) << product.index[i].name;
        // A full name and its short names lead to one object.
        auto known = objectOfRow.emplace(row, option).first;
        EXPECT_EQ(known->second, option) << product.index[i].name;
    }
}

TEST_P(ProductTablesTest, ListHoldsEachOptionOnceInNameOrderWithItsExclusions) {
    const ProductTables& product = GetParam();
    std::set<std::string> leftOut = {"customreport", "msgref"};
    if (product.bit == kZoded) {
        for (const char* name :
             {"completeclasses", "declundented", "keywords", "machine", "nestedcomments",
              "nocache", "nocallfrom", "nocallto", "noctlg", "nodecl", "noderivedfrom",
              "noderivedto", "noinclfrom", "noinclto", "nometrics", "noreffrom", "norefto",
              "sql", "sqlvendor"}) {
            leftOut.insert(name);
        }
    }
    std::vector<std::string> expected;
    for (const CatalogueRow& row : kCatalogue) {
        if ((row.products & product.bit) != 0 && leftOut.count(row.name) == 0) {
            expected.push_back(row.name);
        }
    }
    if (product.bit == kZoded) {
        auto standard = std::find(expected.begin(), expected.end(), "standard");
        auto stdisglobal = std::find(expected.begin(), expected.end(), "stdisglobal");
        std::rotate(standard, stdisglobal, stdisglobal + 1);
    }
    std::vector<std::string> actual;
    for (size_t i = 0; i < product.listCount; ++i) {
        ASSERT_NE(product.list[i], nullptr) << "entry " << i;
        actual.push_back(product.list[i]->name);
        // The list holds the same objects that the index leads to.
        EXPECT_EQ(product.list[i], Lookup(product, product.list[i]->name)) << actual.back();
    }
    EXPECT_EQ(actual, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, ProductTablesTest, testing::ValuesIn(kProducts),
                         ProductName);

TEST(OptionObjects, AreSharedBetweenProductsAndHaveTheirKindAndDefault) {
    for (const CatalogueRow& row : kCatalogue) {
        SCOPED_TRACE(row.name);
        C_OptionBase* option = nullptr;
        for (const ProductTables& product : kProducts) {
            if ((row.products & product.bit) == 0) continue;
            C_OptionBase* here = Lookup(product, row.name);
            ASSERT_NE(here, nullptr) << product.id;
            if (option != nullptr) {
                EXPECT_EQ(here, option) << product.id;
            }
            option = here;
        }
        EXPECT_FALSE(option->given);
        const std::string expected = row.defaultValue;
        switch (row.kind) {
        case kOnOff: {
            auto* typed = dynamic_cast<C_OptionBool*>(option);
            ASSERT_NE(typed, nullptr);
            EXPECT_EQ(typed->defaultValue, expected == "on");
            EXPECT_EQ(typed->value, typed->defaultValue);
            break;
        }
        case kInteger: {
            auto* typed = dynamic_cast<C_OptionInt*>(option);
            ASSERT_NE(typed, nullptr);
            EXPECT_EQ(std::to_string(typed->defaultValue), expected);
            EXPECT_EQ(typed->value, typed->defaultValue);
            break;
        }
        case kText: {
            auto* typed = dynamic_cast<C_OptionString*>(option);
            ASSERT_NE(typed, nullptr);
            EXPECT_EQ(typed->defaultValue, expected);
            EXPECT_EQ(typed->value, expected);
            EXPECT_FALSE(typed->assigned);
            break;
        }
        case kTextList: {
            auto* typed = dynamic_cast<C_OptionStringList*>(option);
            ASSERT_NE(typed, nullptr);
            EXPECT_TRUE(typed->values.empty());
            break;
        }
        case kIntegerList: {
            auto* typed = dynamic_cast<C_OptionIntList*>(option);
            ASSERT_NE(typed, nullptr);
            EXPECT_TRUE(typed->values.empty());
            break;
        }
        case kEcho: EXPECT_NE(dynamic_cast<C_OptionEcho*>(option), nullptr); break;
        case kForget: EXPECT_NE(dynamic_cast<C_OptionForget*>(option), nullptr); break;
        case kVia: EXPECT_NE(dynamic_cast<C_OptionVia*>(option), nullptr); break;
        }
    }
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

#pragma once

#include <cstdint>
#include <string>

#include "options/option_index.h"

/// One analyser of the family: its id, the names of its environment variables, its
/// lower-case base name and its option tables.
struct ProductRecord {
    int32_t productMask;
    const char* id;
    const char* binVariable;
    const char* helpVariable;
    const char* baseName1;
    const SettingsLayoutRecord* settingsLayout;
    const char* baseName2;
    bool flag;
    const char* outputVariable;
    const char* baseName3;
    const OptionIndexEntry* optionIndex;
    int32_t optionIndexCount;
    C_OptionBase* const* optionList;
    int32_t optionListCount;
};

/// ZODED, ZAR, RIZ, VID in usage order, then an end row whose `id` is null.
extern const ProductRecord g_products[5];

/// Index of the selected row of `g_products`, -1 when none is selected.
extern int32_t g_currentProduct;

/// A product's long description, zero-padded to its width.
struct ProductDescription {
    char id[10];
    char description[256];
};

/// Tavk, ZAR, ZODED, YVJAVA, then an end row with an empty id.
extern const ProductDescription g_productDescriptions[5];

/// Selects the row whose id equals the first 9 characters of `name` without regard to case,
/// after every "+" became "P"; ZAR++ (read as ZARPP) selects ZODED. Sets `g_currentProduct`
/// to it or to -1; true when selected. Does not change `name`.
bool FindProduct(const char* name);

/// The description of the row whose id equals `id` exactly, or the empty text. Constant data.
const char* GetProductDescription(const char* id);

/// The start of the product's variable names: for a product text that is exactly a
/// product's id, its variables' prefix (YVCPP for ZODED, YVC for ZAR, YVF for RIZ, YVJ for
/// VID); any other text is its own prefix (ZAR++ gives ZAR++PATH).
std::string ProductVariablePrefix(const std::string& productText);

#pragma once

#include <cstdint>

class C_OptionBase;

/// One name under which a product accepts an option: its full name or one of its short names.
struct OptionIndexEntry {
    const char* name;
    C_OptionBase* option;
};

/// One record of a product's settings layout list: a category heading (kind 0, target the
/// category word), a text (1), an integer (2) or a character buffer (3, size its length),
/// the options entry (5) or the end of the table (-1).
struct SettingsLayoutRecord {
    int32_t kind;
    void* target;
    int32_t size;
};

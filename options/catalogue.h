#pragma once

#include "options/option_index.h"

/// The analysers' option tables, one set per product: the option index (full and short
/// names, sorted by byte order), the option list (each option object once) and the settings
/// layout list. The product table points at them. The sizes below are the tables' only
/// statement of their length; scripts/generate_catalogue.py writes the tables unsized.

extern const OptionIndexEntry g_optionIndexZoded[166];
extern const OptionIndexEntry g_optionIndexZar[129];
extern const OptionIndexEntry g_optionIndexRiz[76];
extern const OptionIndexEntry g_optionIndexVid[81];

extern C_OptionBase* const g_optionListZoded[69];
extern C_OptionBase* const g_optionListZar[68];
extern C_OptionBase* const g_optionListRiz[39];
extern C_OptionBase* const g_optionListVid[43];

extern const SettingsLayoutRecord g_settingsLayoutZoded[];
extern const SettingsLayoutRecord g_settingsLayoutZar[];
extern const SettingsLayoutRecord g_settingsLayoutRiz[];
extern const SettingsLayoutRecord g_settingsLayoutVid[];

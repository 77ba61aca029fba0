/*
 * Defines each product's option index, option list and settings layout tables, each index and list
 * with the length catalogue.h declares for it. The index and list entries are value-initialized,
 * and each layout here holds only its end record (kind -1), so a walk over it stops at once.
 */
#include "options/catalogue.h"

// Placeholder tables until the catalogue is written out.
const OptionIndexEntry g_optionIndexZoded[166] = {};
const OptionIndexEntry g_optionIndexZar[129] = {};
const OptionIndexEntry g_optionIndexRiz[76] = {};
const OptionIndexEntry g_optionIndexVid[81] = {};

C_OptionBase* const g_optionListZoded[69] = {};
C_OptionBase* const g_optionListZar[68] = {};
C_OptionBase* const g_optionListRiz[39] = {};
C_OptionBase* const g_optionListVid[43] = {};

const SettingsLayoutRecord g_settingsLayoutZoded[] = {{-1, nullptr, 0}};
const SettingsLayoutRecord g_settingsLayoutZar[] = {{-1, nullptr, 0}};
const SettingsLayoutRecord g_settingsLayoutRiz[] = {{-1, nullptr, 0}};
const SettingsLayoutRecord g_settingsLayoutVid[] = {{-1, nullptr, 0}};

// The settings layout lists of the four products and the settings they refer to.

#include "options/settings_layout.h"

#include <cstddef>

#include "options/catalogue.h"

// The Buffer record for this array carries its size, 1024, taken from the array type.
char g_helpBuffer[1024];
// With no initializer this static pointer starts null, like g_debuggingText.
const char* g_charactersText;
int32_t g_internalValue = 29;

const char* g_messageError = "++ ERROR ++";
const char* g_messageWarning = "++ WARNING ++";
// A printf format taking a text and an integer of at least four digits, zero-padded: 7 is written
// as "0007".
const char* g_messageFormat = ": <=%s=(%04d) ";
const char* g_messageHardError = "++ HARD ERROR ++";

char g_levelsBuffer[500];
// Each element is a setting of its own; the layouts point at single elements, so each initializer
// here is that setting's default.
int32_t g_developmentLimits[4] = {6000, 80, 100, 20000};
int32_t g_cyclomaticLimits[5] = {10, 30, 100, 50, 200};
int32_t g_cyclomaticLimitsC[2] = {8, 32};
int32_t g_pathLimits[3] = {200, 1000, 32000};
const char* g_debuggingText;
int32_t g_generalLimits[5] = {50, 200, 50, 200, 20};
int32_t g_generalLimitsC[4] = {5, 10, 20, 50};
// RIZ's layout points here instead of at g_generalLimits[1] for the second "general" position, so
// RIZ and ZAR can differ there while sharing the other elements.
int32_t g_generalSecondLimitRiz = 10;
int32_t g_commentLimits[2] = {10, 80};
int32_t g_commentThirdLimitRiz = 300;
int32_t g_bathtubLimits[2] = {50, 200};
// Each row is one char[1], so Buffer records a size of 1 for both.
char g_formatBuffers[2][1];

namespace {

// The record's target is a non-const void*, so the word's constness is cast away; a kind 0 target
// points at a string literal and must not be written through.
constexpr SettingsLayoutRecord Category(const char* word) {
    return {0, const_cast<char*>(word), 0};
}
// The record holds the address of the pointer variable, not the text, so a reader of the layout
// can make the variable point at another text.
constexpr SettingsLayoutRecord Text(const char** variable) { return {1, variable, 0}; }
constexpr SettingsLayoutRecord Integer(int32_t* variable) { return {2, variable, 0}; }
// N is deduced from the array, so a record's size always matches its buffer: 500 for
// g_levelsBuffer.
template <size_t N>
constexpr SettingsLayoutRecord Buffer(char (&buffer)[N]) {
    return {3, buffer, static_cast<int32_t>(N)};
}
// Every layout here closes with this record followed by kEnd.
constexpr SettingsLayoutRecord kOptionsEntry = {5, const_cast<char*>("options"), 0};
constexpr SettingsLayoutRecord kEnd = {-1, nullptr, 0};

}  // namespace

// Record groups that several layouts share, written once.
#define TAVK_MESSAGES_RECORDS                                                               \
    Category("messages"), Text(&g_messageError), Text(&g_messageWarning),                  \
        Text(&g_messageFormat)
// Four integer records follow the heading, one per element in index order; a setting is named by
// its position within its category, so reordering records changes which variable a position
// reaches.
#define TAVK_DEVELOPMENT_RECORDS                                                            \
    Category("development"), Integer(&g_developmentLimits[0]),                              \
        Integer(&g_developmentLimits[1]), Integer(&g_developmentLimits[2]),                 \
        Integer(&g_developmentLimits[3])
#define TAVK_PATHS_RECORDS                                                                  \
    Category("paths"), Integer(&g_pathLimits[0]), Integer(&g_pathLimits[1]),                \
        Integer(&g_pathLimits[2])
// Shared head of ZAR and RIZ: unlike ZODED and VID it has no "characters" or "internal" category,
// and "cyclomatic" lists five integers, three from g_cyclomaticLimits and two from
// g_cyclomaticLimitsC.
#define TAVK_C_LAYOUT_UP_TO_GENERAL                                                         \
    Category("help"), Buffer(g_helpBuffer),                                                  \
    TAVK_MESSAGES_RECORDS,                                                                  \
    Category("levels"), Buffer(g_levelsBuffer),                                              \
    TAVK_DEVELOPMENT_RECORDS,                                                               \
    Category("cyclomatic"), Integer(&g_cyclomaticLimits[0]), Integer(&g_cyclomaticLimits[1]), \
        Integer(&g_cyclomaticLimits[2]), Integer(&g_cyclomaticLimitsC[0]),                  \
        Integer(&g_cyclomaticLimitsC[1]),                                                   \
    TAVK_PATHS_RECORDS
// Positions 3 to 8 of "general" for ZAR and RIZ, after the two integers each layout places first,
// so both have eight general integers.
#define TAVK_C_GENERAL_TAIL                                                                 \
    Integer(&g_generalLimits[2]), Integer(&g_generalLimits[3]),                             \
        Integer(&g_generalLimitsC[0]), Integer(&g_generalLimitsC[1]),                       \
        Integer(&g_generalLimitsC[2]), Integer(&g_generalLimitsC[3])

// ZODED and VID: the same layout, record for record.
#define TAVK_CXX_JAVA_LAYOUT                                                                \
    Category("help"), Buffer(g_helpBuffer),                                                  \
    Category("characters"), Text(&g_charactersText),                                        \
    Category("internal"), Integer(&g_internalValue),                                        \
    TAVK_MESSAGES_RECORDS,                                                                  \
    Category("levels"), Buffer(g_levelsBuffer),                                              \
    TAVK_DEVELOPMENT_RECORDS,                                                               \
    Category("cyclomatic"), Integer(&g_cyclomaticLimits[0]), Integer(&g_cyclomaticLimits[1]), \
        Integer(&g_cyclomaticLimits[2]), Integer(&g_cyclomaticLimits[3]),                   \
        Integer(&g_cyclomaticLimits[4]),                                                    \
    TAVK_PATHS_RECORDS,                                                                     \
    Category("debugging"), Text(&g_debuggingText),                                          \
    Category("general"), Integer(&g_generalLimits[0]), Integer(&g_generalLimits[1]),        \
        Integer(&g_generalLimits[2]), Integer(&g_generalLimits[3]),                         \
        Integer(&g_generalLimits[4]),                                                       \
    Category("comments"), Integer(&g_commentLimits[0]), Integer(&g_commentLimits[1]),       \
    Category("bathtub"), Integer(&g_bathtubLimits[0]), Integer(&g_bathtubLimits[1]),        \
    kOptionsEntry, kEnd

// The macro expands twice into two separate arrays with identical records, 43 each, the last being
// kEnd.
const SettingsLayoutRecord g_settingsLayoutZoded[] = {TAVK_CXX_JAVA_LAYOUT};
const SettingsLayoutRecord g_settingsLayoutVid[] = {TAVK_CXX_JAVA_LAYOUT};

// The shared head, eight general integers, two comment limits and a "format" category holding the
// two one-byte buffers, before the options entry.
const SettingsLayoutRecord g_settingsLayoutZar[] = {
    TAVK_C_LAYOUT_UP_TO_GENERAL,
    Category("general"), Integer(&g_generalLimits[0]), Integer(&g_generalLimits[1]),
        TAVK_C_GENERAL_TAIL,
    Category("comments"), Integer(&g_commentLimits[0]), Integer(&g_commentLimits[1]),
    Category("format"), Buffer(g_formatBuffers[0]), Buffer(g_formatBuffers[1]),
    kOptionsEntry, kEnd,
};

// RIZ: ZAR's layout with its own second "general" limit, a third "comments" limit and no
// "format".
const SettingsLayoutRecord g_settingsLayoutRiz[] = {
    TAVK_C_LAYOUT_UP_TO_GENERAL,
    Category("general"), Integer(&g_generalLimits[0]), Integer(&g_generalSecondLimitRiz),
        TAVK_C_GENERAL_TAIL,
    Category("comments"), Integer(&g_commentLimits[0]), Integer(&g_commentLimits[1]),
        Integer(&g_commentThirdLimitRiz),
    kOptionsEntry, kEnd,
};

#pragma once

#include <cstdint>

/// The analysers' typed settings that the products' settings layout lists refer to. Each is
/// one process-wide variable (an array element counts as one); a setting is known by its
/// category and its position in it. Lists of different products that hold the same setting
/// refer to the same variable.

extern char g_helpBuffer[1024];               // "help"
extern const char* g_charactersText;          // "characters", none at start
extern int32_t g_internalValue;               // "internal"

// "messages": the error and warning markers and the message format. The hard error marker
// belongs with them but no settings layout list carries it.
extern const char* g_messageError;
extern const char* g_messageWarning;
extern const char* g_messageFormat;
extern const char* g_messageHardError;

extern char g_levelsBuffer[500];              // "levels"
extern int32_t g_developmentLimits[4];        // "development"
extern int32_t g_cyclomaticLimits[5];         // "cyclomatic"; ZAR and RIZ list the first three
extern int32_t g_cyclomaticLimitsC[2];        // "cyclomatic", further limits of ZAR and RIZ
extern int32_t g_pathLimits[3];               // "paths"
extern const char* g_debuggingText;           // "debugging", none at start
extern int32_t g_generalLimits[5];            // "general"; ZAR and RIZ list the first four
extern int32_t g_generalLimitsC[4];           // "general", further limits of ZAR and RIZ
extern int32_t g_generalSecondLimitRiz;       // "general", RIZ's own second limit
extern int32_t g_commentLimits[2];            // "comments"
extern int32_t g_commentThirdLimitRiz;        // "comments", RIZ's own third limit
extern int32_t g_bathtubLimits[2];            // "bathtub"
extern char g_formatBuffers[2][1];            // "format", ZAR only: two one-byte buffers

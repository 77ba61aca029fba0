#pragma once

#include <cstdint>
#include <string>

/// The kit's message numbers: each check id of the engine has one number for good, so that
/// -nomsg and -only name findings the way every YV analyser does.

struct MessageNumberRecord {
    int32_t number;
    const char* checkId;
};

extern const MessageNumberRecord g_messageNumbers[];
extern const int g_messageNumberCount;

/// The clang static analyzer's checkers, numbered from kFirstClangMessage.
extern const MessageNumberRecord g_clangMessageNumbers[];
extern const int g_clangMessageNumberCount;

/// The first and last number of the clang static analyzer's range.
constexpr int32_t kFirstClangMessage = 2001;
constexpr int32_t kLastClangMessage = 2999;

/// The number of every check id that the table does not hold; the finding keeps its id.
constexpr int32_t kUnnumberedMessage = 9999;

/// The number of `checkId` (compared exactly) in either engine's table, or kUnnumberedMessage.
int32_t MessageNumberOf(const std::string& checkId);

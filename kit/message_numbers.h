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

/// The number of every check id that the table does not hold; the finding keeps its id.
constexpr int32_t kUnnumberedMessage = 9999;

/// The number of `checkId` (compared exactly), or kUnnumberedMessage.
int32_t MessageNumberOf(const std::string& checkId);

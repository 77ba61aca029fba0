/*
 * Searches the engine table, then the clang table, one entry at a time; the first exact match
 * wins.
 */
#include "kit/message_numbers.h"

int32_t MessageNumberOf(const std::string& checkId) {
    for (int i = 0; i < g_messageNumberCount; ++i) {
        if (checkId == g_messageNumbers[i].checkId) return g_messageNumbers[i].number;
    }
    for (int i = 0; i < g_clangMessageNumberCount; ++i) {
        if (checkId == g_clangMessageNumbers[i].checkId) return g_clangMessageNumbers[i].number;
    }
    return kUnnumberedMessage;
}

/*
 * Hashes text with 64-bit FNV-1a and spells the result as fixed-width hexadecimal.
 */
#include "kit/text_hash.h"

#include <cstdint>

std::string TextHash(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string digits(16, '0');
    // Fills from the right, one nibble per digit, so leading zeros stay in place.
    for (int i = 15; i >= 0; --i, hash >>= 4) digits[static_cast<size_t>(i)] = kHex[hash & 15];
    return digits;
}

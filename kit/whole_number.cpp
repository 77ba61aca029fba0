/*
 * Parses one to nine decimal digits with an optional sign; nine digits stay below 10^9, so int32_t
 * never overflows.
 */
#include "kit/whole_number.h"

bool ParseWholeNumber(const std::string& text, bool signAllowed, int32_t& value) {
    const bool sign = signAllowed && !text.empty() && (text[0] == '-' || text[0] == '+');
    const size_t start = sign ? 1 : 0;
    if (text.size() == start || text.size() - start > 9) return false;
    int32_t number = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        number = number * 10 + (text[i] - '0');
    }
    // A '-' here was already accepted as the sign.
    value = text[0] == '-' ? -number : number;
    return true;
}

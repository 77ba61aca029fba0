/*
 * Wraps a text in double quotes, a null pointer counting as empty.
 */
#include "driver/quote_path.h"

std::string QuotePath(const std::string& text) { return '"' + text + '"'; }

std::string QuotePath(const char* text) { return QuotePath(std::string(text ? text : "")); }

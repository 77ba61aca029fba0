#include "support/scoped_variable.h"

#include <cstdlib>
#include <deque>

namespace {

/// putenv keeps the text it is given on some systems; every text handed to it lives here to
/// the end of the process.
char* LastingText(const std::string& text) {
    static std::deque<std::string> texts;
    texts.push_back(text);
    return texts.back().data();
}

}  // namespace

void SetProcessVariable(const std::string& name, const std::string& value) {
    // "NAME=" removes the variable where the runtime follows Windows and empties it
    // elsewhere; "NAME" without "=" then removes it there.
    putenv(LastingText(name + "=" + value));
    if (value.empty() && std::getenv(name.c_str()) != nullptr) putenv(LastingText(name));
}

ScopedVariable::ScopedVariable(const std::string& name, const std::string& value) : name_(name) {
    if (const char* earlier = std::getenv(name.c_str())) earlier_ = earlier;
    SetProcessVariable(name, value);
}

ScopedVariable::~ScopedVariable() { SetProcessVariable(name_, earlier_.value_or("")); }

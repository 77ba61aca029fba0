/*
 * Saves the variable's current text on construction and writes name=earlier back on destruction,
 * both through SetEnvironmentText.
 */
#include "support/scoped_variable.h"

#include "platform/environment_variables.h"

ScopedVariable::ScopedVariable(const std::string& name, const std::string& value)
    : name_(name), earlier_(ReadEnvironmentVariable(name)) {
    SetEnvironmentText(name + "=" + value);
}

ScopedVariable::~ScopedVariable() { SetEnvironmentText(name_ + "=" + earlier_); }

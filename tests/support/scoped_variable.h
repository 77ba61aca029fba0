#pragma once

#include <optional>
#include <string>

/// Sets a variable of the process environment for the life of the object, so that programs
/// the test starts inherit it; afterwards the variable has its earlier value again, or is
/// removed when it had none.
class ScopedVariable {
public:
    ScopedVariable(const std::string& name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> earlier_;
};

/// Sets `name` to `value` in the process environment; an empty value removes the variable.
void SetProcessVariable(const std::string& name, const std::string& value);

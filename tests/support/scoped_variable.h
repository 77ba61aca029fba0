#pragma once

#include <string>

/// Sets a variable of the process environment for the life of the object, so that programs
/// the test starts inherit it; afterwards the variable has its earlier value again. An empty
/// value removes the variable (Windows holds no empty variables), and a variable that was not
/// set is removed again at the end.
class ScopedVariable {
public:
    ScopedVariable(const std::string& name, const std::string& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::string earlier_;
};

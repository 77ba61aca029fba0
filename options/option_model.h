#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The analysers' options as objects: one static object per option, each of one of eight
/// kinds, with its name, its default, its current value and three virtual operations.

/// Reads a 32-bit signed decimal integer from the start of `text` as a standard input stream
/// does (leading white space, optional sign, digits up to the first non-digit). A text without
/// a number gives 0; a number outside the 32-bit range is clamped to the nearest end.
int32_t TextToInt(const std::string& text);

/// The decimal text of `value`.
std::string IntToText(int32_t value);

class C_OptionBase {
public:
    explicit C_OptionBase(const char* name);

    /// The current value as text.
    virtual std::string ValueText() const = 0;
    /// Returns the value to the default.
    virtual void Reset();
    /// Takes `rest`, the part of the option word after the option's name. Returns a pointer
    /// into `rest` to what was not consumed, or null when nothing remains to be looked at.
    virtual const char* Parse(const char* rest, void* unused) = 0;

    std::string Name() const;
    /// Reset, then `given` = false.
    void Forget();

    std::string name;
    bool given;

protected:
    // Objects have static storage and are never deleted through a base pointer.
    ~C_OptionBase() = default;
};

class C_OptionBool : public C_OptionBase {
public:
    C_OptionBool(const char* name, bool defaultValue);
    std::string ValueText() const override;
    void Reset() override;
    const char* Parse(const char* rest, void* unused) override;

    bool value;
    bool defaultValue;
};

class C_OptionInt : public C_OptionBase {
public:
    C_OptionInt(const char* name, int32_t defaultValue);
    std::string ValueText() const override;
    void Reset() override;
    const char* Parse(const char* rest, void* unused) override;

    int32_t value;
    int32_t defaultValue;
};

class C_OptionString : public C_OptionBase {
public:
    explicit C_OptionString(const char* name);
    C_OptionString(const char* name, std::string defaultValue);
    std::string ValueText() const override;
    void Reset() override;
    const char* Parse(const char* rest, void* unused) override;

    std::string value;
    std::string defaultValue;
    bool assigned;
};

class C_OptionStringList : public C_OptionBase {
public:
    explicit C_OptionStringList(const char* name);
    ~C_OptionStringList();
    C_OptionStringList(const C_OptionStringList&) = delete;
    C_OptionStringList& operator=(const C_OptionStringList&) = delete;

    std::string ValueText() const override;
    void Reset() override;
    const char* Parse(const char* rest, void* unused) override;

    /// The values as a null-terminated array of zero-terminated copies, built on first use
    /// and kept until the next Parse or Reset.
    char** CStrings();

    std::vector<std::string> values;
    char** cStrings;

private:
    void DropCStrings();
};

class C_OptionIntList : public C_OptionBase {
public:
    explicit C_OptionIntList(const char* name);
    std::string ValueText() const override;
    void Reset() override;
    const char* Parse(const char* rest, void* unused) override;

    std::vector<int32_t> values;
};

/// Writes its argument and a line feed to standard output.
class C_OptionEcho : public C_OptionBase {
public:
    explicit C_OptionEcho(const char* name);
    std::string ValueText() const override;
    const char* Parse(const char* rest, void* unused) override;
};

/// Forgets the option that its argument names.
class C_OptionForget : public C_OptionBase {
public:
    explicit C_OptionForget(const char* name);
    std::string ValueText() const override;
    const char* Parse(const char* rest, void* unused) override;
};

/// Reads the via file that its argument names in place.
class C_OptionVia : public C_OptionBase {
public:
    explicit C_OptionVia(const char* name);
    std::string ValueText() const override;
    const char* Parse(const char* rest, void* unused) override;
};

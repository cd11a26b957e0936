#pragma once

#include <string>
#include <string_view>

namespace swift {

// An amount held as an exact decimal number, so that any number of list
// amounts add up to exactly the total written in the file.
class DecimalAmount {
public:
    DecimalAmount() = default; // zero

    // The number that kz::TextToFloatDef(text, 0) reads, without rounding: a
    // text that reads as 0 there, or does not read at all, is 0 here.
    static DecimalAmount Read(std::string_view text);

    bool IsPositive() const { return !m_negative && !m_digits.empty(); }
    // Adds an amount; neither may be negative.
    void Add(const DecimalAmount& amount);

    bool operator==(const DecimalAmount&) const = default;

private:
    void Normalize();

    bool m_negative = false;
    std::string m_digits;     // no leading or trailing zeros; empty for 0
    long long m_exponent = 0; // the value is m_digits times 10 to this power
};

} // namespace swift

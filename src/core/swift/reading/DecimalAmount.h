#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace swift {

// An amount held as an exact decimal number, so that any number of list
// amounts add up to exactly the total written in the file. Amounts of the
// usual form (up to six decimals, within 64 bits) are held as a count of
// millionths; any other as a digit string.
class DecimalAmount {
public:
    DecimalAmount() = default; // zero

    // The number that kz::TextToFloatDef(text, 0) reads, without rounding: a
    // text that reads as 0 there, or does not read at all, is 0 here.
    static DecimalAmount Read(std::string_view text);

    bool IsPositive() const;
    // Adds an amount; neither may be negative.
    void Add(const DecimalAmount& amount);

    bool operator==(const DecimalAmount& other) const;

private:
    static constexpr int kMicroDigits = 6;

    // The digit-string form of an amount of either form.
    DecimalAmount Exact() const;
    void AddExact(const DecimalAmount& amount);
    void Normalize();

    bool m_inMicros = true;
    std::int64_t m_micros = 0; // the value in millionths, while m_inMicros
    bool m_negative = false;   // the digit-string form:
    std::string m_digits;      // no leading or trailing zeros; empty for 0
    long long m_exponent = 0;  // the value is m_digits times 10 to this power
};

} // namespace swift

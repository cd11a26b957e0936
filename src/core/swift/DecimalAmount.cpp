/*
 * Keeps amounts as a digit string and a power-of-ten exponent, so that sums stay exact. Read
 * splits a number text into digits and an exponent. Add lines both amounts up on the smaller
 * exponent and adds them digit by digit. Normalize strips leading and trailing zeros, so that
 * equal values compare equal with ==.
 */
#include "DecimalAmount.h"

#include "kz/TextHelpers.h"

#include <algorithm>

namespace swift {

DecimalAmount DecimalAmount::Read(std::string_view text)
{
    DecimalAmount amount;
    const auto parts = kz::SplitDecimalNumber(text);
    // A text that does not split, or that reads as 0 as a float, stays the empty zero amount.
    if (!parts || kz::TextToFloatDef(text, 0) == 0)
        return amount;
    amount.m_negative = parts->negative;
    amount.m_digits.append(parts->intDigits).append(parts->fracDigits);
    // For integer digits "12", fraction digits "50" and exponent 0, digits become "1250" with
    // exponent -2; Normalize then gives "125" with exponent -1.
    amount.m_exponent = parts->exponent - static_cast<long long>(parts->fracDigits.size());
    amount.Normalize();
    return amount;
}

void DecimalAmount::Add(const DecimalAmount& amount)
{
    if (amount.m_digits.empty())
        return;
    if (m_digits.empty()) {
        *this = amount;
        return;
    }
    const long long exponent = std::min(m_exponent, amount.m_exponent);
    // Both are padded out to the smaller exponent: 125e-1 plus 3e0 gives "125" and "30", both at
    // exponent -1.
    std::string left = m_digits + std::string(size_t(m_exponent - exponent), '0');
    std::string right = amount.m_digits + std::string(size_t(amount.m_exponent - exponent), '0');
    if (left.size() < right.size())
        left.swap(right);
    // The shorter string gets leading zeros, so both have equal length: "125" plus "030" sums to
    // "155", which is 15.5.
    right.insert(0, left.size() - right.size(), '0');
    int carry = 0;
    for (size_t i = left.size(); i-- > 0;) {
        const int digit = (left[i] - '0') + (right[i] - '0') + carry;
        left[i] = char('0' + digit % 10);
        carry = digit / 10;
    }
    // A carry out of the top digit makes the sum one digit longer, for example 9 plus 1 gives
    // "10".
    if (carry)
        left.insert(0, 1, '1');
    m_digits = std::move(left);
    m_exponent = exponent;
    Normalize();
}

void DecimalAmount::Normalize()
{
    // For all zeros, find returns npos; std::min caps it so that the whole string is erased.
    m_digits.erase(0, std::min(m_digits.find_first_not_of('0'), m_digits.size()));
    const size_t last = m_digits.find_last_not_of('0');
    const size_t trailingZeros = last == std::string::npos ? 0 : m_digits.size() - last - 1;
    m_digits.resize(m_digits.size() - trailingZeros);
    // Trailing zeros move into the exponent: "1200" at exponent 0 becomes "12" at exponent 2.
    m_exponent += static_cast<long long>(trailingZeros);
    if (m_digits.empty()) {
        m_negative = false;
        m_exponent = 0;
    }
}

} // namespace swift

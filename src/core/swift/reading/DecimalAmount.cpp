/*
 * Reads amount texts and adds and compares them exactly. The usual form is held as a 64-bit count
 * of millionths. Other texts, and sums that would overflow, switch through Exact to a sign, a
 * digit string and a power of ten. Normalize keeps that form canonical, so equal values compare
 * field by field.
 */
#include "DecimalAmount.h"

#include "kz/TextHelpers.h"

#include <algorithm>
#include <optional>

namespace swift {
namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Millionths of a text of the usual form: blanks around, digits, and at most
// six decimals after a point; none for any other text.
std::optional<std::int64_t> ReadMicros(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    const size_t point = kz::FindByte(text, '.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // At most 12 whole and 6 fraction digits keep the result under 10^18, within int64; "." alone
    // is refused, while "5." and ".5" pass.
    if (whole.size() > 12 || fraction.size() > 6 || (whole.empty() && fraction.empty()) ||
        !std::all_of(whole.begin(), whole.end(), IsDigit) ||
        !std::all_of(fraction.begin(), fraction.end(), IsDigit))
        return std::nullopt;
    std::int64_t micros = 0;
    for (const char c : whole)
        micros = micros * 10 + (c - '0');
    // Pads the fraction to six digits: "12.5" gives 12, then 125, 1250 and so on up to 12500000.
    for (size_t i = 0; i < 6; ++i)
        micros = micros * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    return micros;
}

} // namespace

DecimalAmount DecimalAmount::Read(std::string_view text)
{
    DecimalAmount amount;
    if (const auto micros = ReadMicros(text)) {
        amount.m_micros = *micros;
        return amount;
    }
    amount.m_inMicros = false;
    const auto parts = kz::SplitDecimalNumber(text);
    // A text that does not split, or reads as 0, stays the default zero, now flagged as the digit
    // form with no digits.
    if (!parts || kz::TextToFloatDef(text, 0) == 0)
        return amount;
    amount.m_negative = parts->negative;
    amount.m_digits.append(parts->intDigits).append(parts->fracDigits);
    // The fraction digits are joined onto the whole ones, so the power of ten drops by their
    // count: "1.25" with a written exponent of 0 gives "125" and -2.
    amount.m_exponent = parts->exponent - static_cast<long long>(parts->fracDigits.size());
    amount.Normalize();
    return amount;
}

bool DecimalAmount::IsPositive() const
{
    return m_inMicros ? m_micros > 0 : !m_negative && !m_digits.empty();
}

void DecimalAmount::Add(const DecimalAmount& amount)
{
    std::int64_t sum = 0;
    // On overflow the sum is redone in the digit form, where it cannot overflow.
    if (m_inMicros && amount.m_inMicros &&
        !__builtin_add_overflow(m_micros, amount.m_micros, &sum)) {
        m_micros = sum;
        return;
    }
    *this = Exact();
    AddExact(amount.Exact());
}

bool DecimalAmount::operator==(const DecimalAmount& other) const
{
    if (m_inMicros && other.m_inMicros)
        return m_micros == other.m_micros;
    const DecimalAmount left = Exact();
    const DecimalAmount right = other.Exact();
    return left.m_negative == right.m_negative && left.m_digits == right.m_digits &&
           left.m_exponent == right.m_exponent;
}

DecimalAmount DecimalAmount::Exact() const
{
    if (!m_inMicros)
        return *this;
    DecimalAmount exact;
    exact.m_inMicros = false;
    exact.m_negative = m_micros < 0;
    // 12500000 millionths become "12500000" times 10^-6, which Normalize turns into "125" times
    // 10^-1.
    exact.m_digits = std::to_string(m_micros < 0 ? -m_micros : m_micros);
    exact.m_exponent = -kMicroDigits;
    exact.Normalize();
    return exact;
}

void DecimalAmount::AddExact(const DecimalAmount& amount)
{
    if (amount.m_digits.empty())
        return;
    if (m_digits.empty()) {
        *this = amount;
        return;
    }
    // Both operands are brought to the smaller power by appending zeros: "125"e-1 plus "3"e0 gives
    // 125 plus 030, so "155"e-1, that is 15.5.
    const long long exponent = std::min(m_exponent, amount.m_exponent);
    std::string left = m_digits + std::string(static_cast<size_t>(m_exponent - exponent), '0');
    std::string right =
        amount.m_digits + std::string(static_cast<size_t>(amount.m_exponent - exponent), '0');
    if (left.size() < right.size())
        left.swap(right);
    right.insert(0, left.size() - right.size(), '0');
    int carry = 0;
    for (size_t i = left.size(); i-- > 0;) {
        const int digit = (left[i] - '0') + (right[i] - '0') + carry;
        left[i] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    if (carry)
        left.insert(0, 1, '1');
    m_digits = std::move(left);
    m_exponent = exponent;
    Normalize();
}

void DecimalAmount::Normalize()
{
    // Trailing zeros move into the exponent, and zero gets one form with no sign and exponent 0.
    m_digits.erase(0, std::min(m_digits.find_first_not_of('0'), m_digits.size()));
    const size_t last = m_digits.find_last_not_of('0');
    const size_t trailingZeros = last == std::string::npos ? 0 : m_digits.size() - last - 1;
    m_digits.resize(m_digits.size() - trailingZeros);
    m_exponent += static_cast<long long>(trailingZeros);
    if (m_digits.empty()) {
        m_negative = false;
        m_exponent = 0;
    }
}

} // namespace swift

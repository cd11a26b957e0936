/*
 * Adds decimal amounts exactly, keeping the sum as a string of digits plus a count of fraction
 * digits. Each addend is checked first. The sum is widened to the addend's fraction length. The
 * addend, padded to the same scale, is then added digit by digit from the right with carry.
 */
#include "DecimalTotal.h"

#include <algorithm>

namespace kz {

namespace {

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

void DecimalTotal::Widen(std::size_t scale)
{
    // Appending zeros on the right raises the scale without changing the value: "000" at scale 2
    // becomes "0000" at scale 3.
    if (scale > m_scale) {
        m_digits.append(scale - m_scale, '0');
        m_scale = scale;
    }
}

bool DecimalTotal::Add(std::string_view amount)
{
    const std::size_t point = amount.find('.');
    const std::string_view whole = amount.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : amount.substr(point + 1);
    // Refuses "8500." and ".5"; "1.2.3" fails because its fraction "2.3" is not all digits.
    if (whole.empty() || !AllDigits(whole) || !AllDigits(fraction) ||
        (point != std::string_view::npos && fraction.empty()))
        return false;
    Widen(fraction.size());
    std::string addend = std::string(whole) + std::string(fraction);
    addend.append(m_scale - fraction.size(), '0');
    // A leading zero above both numbers takes the last carry.
    if (m_digits.size() <= addend.size() || m_digits.front() != '0')
        m_digits.insert(0, std::max(m_digits.size(), addend.size()) + 1 - m_digits.size(), '0');
    // Example: the starting "000" plus "8500.00" (addend "850000") is first padded to "0000000"
    // and ends as "0850000", which Text gives as "8500.00".
    int carry = 0;
    auto sum = m_digits.rbegin();
    for (auto digit = addend.rbegin(); digit != addend.rend() || carry != 0; ++sum) {
        const int value = (*sum - '0') + carry + (digit != addend.rend() ? *digit++ - '0' : 0);
        *sum = static_cast<char>('0' + value % 10);
        carry = value / 10;
    }
    return true;
}

std::string DecimalTotal::Text() const
{
    const std::size_t wholeEnd = m_digits.size() - m_scale;
    // Keeps at least one whole digit, so a zero total reads "0.00".
    const std::size_t firstDigit = std::min(m_digits.find_first_not_of('0'), wholeEnd - 1);
    return m_digits.substr(firstDigit, wholeEnd - firstDigit) + "." + m_digits.substr(wholeEnd);
}

} // namespace kz

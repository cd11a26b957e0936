/*
 * Sums decimal amount texts exactly by keeping the total as two digit strings. Add pads both sides
 * to equal widths, adds the fractions first and carries into the whole part, and Text formats the
 * result.
 */
#include "DecimalTotal.h"

#include <algorithm>

namespace gui {

namespace {

bool IsDecimal(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // "12." passes with an empty fraction. "" and ".5" fail because the whole part is empty, and a
    // second point fails because it is not a digit.
    return !whole.empty() && digits(whole) && digits(fraction);
}

// Adds two digit strings of the same length; the carry out of the first digit
// is returned.
int AddDigits(std::string& sum, std::string_view addend, int carry)
{
    for (std::size_t i = sum.size(); i-- > 0;) {
        const int digit = (sum[i] - '0') + (addend[i] - '0') + carry;
        sum[i] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    return carry;
}

} // namespace

void DecimalTotal::Add(std::string_view amount)
{
    if (!IsDecimal(amount))
        return;
    const std::size_t point = amount.find('.');
    std::string whole(amount.substr(0, point));
    std::string fraction(point == std::string_view::npos ? "" : amount.substr(point + 1));

    // For example, a total of "9.5" plus "0.75": the fractions become "50" and "75", and the
    // wholes stay "9" and "0".
    const std::size_t decimals = std::max(fraction.size(), m_fraction.size());
    fraction.resize(decimals, '0');
    m_fraction.resize(decimals, '0');
    const std::size_t digits = std::max(whole.size(), m_whole.size());
    whole.insert(0, digits - whole.size(), '0');
    m_whole.insert(0, digits - m_whole.size(), '0');

    // Continuing the example, "50" + "75" gives "25" with carry 1, and "9" + "0" + 1 gives "0"
    // with carry 1, so a "1" is prepended: "10.25".
    const int carry = AddDigits(m_fraction, fraction, 0);
    if (AddDigits(m_whole, whole, carry) > 0)
        m_whole.insert(0, 1, '1');
    // Strips the leading zeros that the padding added, but keeps one digit so a zero total stays
    // "0".
    m_whole.erase(0, std::min(m_whole.find_first_not_of('0'), m_whole.size() - 1));
}

std::string DecimalTotal::Text() const
{
    std::string fraction = m_fraction;
    // An empty fraction becomes "00", "500" becomes "50", and "125" is kept.
    while (fraction.size() > 2 && fraction.back() == '0')
        fraction.pop_back();
    fraction.resize(std::max<std::size_t>(fraction.size(), 2), '0');
    return m_whole + '.' + fraction;
}

} // namespace gui

/*
 * Normalizes an amount text to the form the index keeps.
 */
#include "DecimalText.h"

#include "kz/TextHelpers.h"

#include <algorithm>

namespace payments {
namespace {

bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::string DecimalText(std::string_view amount)
{
    amount = kz::TrimText(amount);
    const std::size_t point = amount.find_first_of(",.");
    std::string_view whole = amount.substr(0, point);
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : amount.substr(point + 1);
    // Both halves must be all digits, so a second separator or a sign lands in one of them and
    // gives empty. A lone "," has no digits and is refused too.
    if ((whole.empty() && fraction.empty()) || !AllDigits(whole) || !AllDigits(fraction))
        return {};
    while (whole.size() > 1 && whole.front() == '0')
        whole.remove_prefix(1);
    // Fraction zeros are cut only down to two places: "12.3400" gives "12.34", ".5" gives "0.50"
    // and "12." gives "12.00".
    while (fraction.size() > 2 && fraction.back() == '0')
        fraction.remove_suffix(1);
    std::string text(whole.empty() ? "0" : whole);
    text += '.';
    text += fraction;
    text.append(2 - std::min<std::size_t>(2, fraction.size()), '0');
    return text;
}

} // namespace payments

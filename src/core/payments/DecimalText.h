#pragma once

#include <string>
#include <string_view>

namespace payments {

// An amount as the index keeps it: digits, a point and at least two
// decimals, without leading zeros ("8500,00", "8500.0" and "08500" all give
// "8500.00"). Empty when the text is no amount (blanks around it aside).
std::string DecimalText(std::string_view amount);

} // namespace payments

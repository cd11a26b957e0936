#pragma once

#include <string>
#include <string_view>

namespace cycle {

// The payment date of the protocol: the ":70:/DATE/" value (yymmdd) as
// dd.mm.yyyy; empty when it is not a date; 30.12.1899 when the value is empty.
std::string PaymentDateText(std::string_view dateValue, int currentYear);

} // namespace cycle

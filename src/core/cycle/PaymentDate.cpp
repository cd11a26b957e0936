/*
 * Formats the ":70:/DATE/" yymmdd value as a date, or returns empty text when it does not parse.
 */
#include "PaymentDate.h"

#include "kz/DateByMask.h"
#include "kz/DateFormat.h"

namespace cycle {

std::string PaymentDateText(std::string_view dateValue, int currentYear)
{
    const auto date = kz::DateByMask("yymmdd", dateValue, currentYear);
    return date ? kz::FormatDate(*date) : std::string();
}

} // namespace cycle

#pragma once

#include "kz/Clock.h"

#include <cstdint>

namespace payments {

// A day as the index stores it: the days since 1.1.1970.
inline std::int64_t DayNumber(kz::Date date)
{
    return std::chrono::sys_days(date).time_since_epoch().count();
}

inline kz::Date DateOfDay(std::int64_t day)
{
    return kz::Date{std::chrono::sys_days(std::chrono::days(day))};
}

} // namespace payments

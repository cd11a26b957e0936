#include "DateFormat.h"

#include <cstdio>

namespace kz {

std::string FormatDate(Date date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return text;
}

std::string FormatTime(std::chrono::local_seconds moment)
{
    const auto sinceMidnight = moment - std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::hh_mm_ss<std::chrono::seconds> time{sinceMidnight};
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

} // namespace kz

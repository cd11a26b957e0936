#include "DebugLogStamp.h"

#include <cstdio>

namespace cycle {

// The fields run day, month, two-digit year, hour, minute, second. Only the hour is unpadded, so
// 23:59:59 on 31 December 2026 gives "311226235959".
std::string DebugLogStamp(std::chrono::local_seconds start)
{
    using namespace std::chrono;
    const auto day = floor<days>(start);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{start - day};
    char text[32];
    std::snprintf(text, sizeof text, "%02u%02u%02d%d%02d%02d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()) % 100,
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

} // namespace cycle

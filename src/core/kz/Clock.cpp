/*
 * Derives the date and the year from a clock's local time, and reads the system's local time
 * through the C library. The base Today truncates Now() to its day, and CurrentYear asks the
 * virtual Today, so a subclass changes both by overriding Now or Today.
 */
#include "Clock.h"

#include <ctime>

namespace kz {

using namespace std::chrono;

Date Clock::Today() const
{
    return Date{floor<days>(Now())};
}

int Clock::CurrentYear() const
{
    return static_cast<int>(Today().year());
}

local_seconds SystemClock::Now() const
{
    const std::time_t t = system_clock::to_time_t(system_clock::now());
    std::tm parts{};
    // localtime_r gives a zero-based month and years counted from 1900, hence the +1 and +1900
    // below.
    localtime_r(&t, &parts);
    return LocalTime(parts.tm_year + 1900, static_cast<unsigned>(parts.tm_mon + 1),
                     static_cast<unsigned>(parts.tm_mday), parts.tm_hour, parts.tm_min,
                     parts.tm_sec);
}

local_seconds LocalTime(int year, unsigned month, unsigned day, int hour, int minute, int second)
{
    const local_days date{std::chrono::year{year} / std::chrono::month{month} /
                          std::chrono::day{day}};
    return date + hours{hour} + minutes{minute} + seconds{second};
}

} // namespace kz

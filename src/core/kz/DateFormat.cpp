/*
 * Formats dates as dd.mm.yyyy and times of day as H:mm:ss, and parses back only the strict date
 * form.
 */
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

namespace {

// The number written by `text`'s digits; -1 when it holds anything else.
int Digits(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<Date> ParseDate(std::string_view text)
{
    // Length and dot positions are checked first, so "5.3.2026" or "05/03/2026" are refused before
    // any digit is read.
    if (text.size() != 10 || text[2] != '.' || text[5] != '.')
        return std::nullopt;
    const int day = Digits(text.substr(0, 2));
    const int month = Digits(text.substr(3, 2));
    const int year = Digits(text.substr(6, 4));
    // Digits gives -1 for any non-digit, a sign or a blank included.
    if (day < 0 || month < 0 || year < 0)
        return std::nullopt;
    const Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                    std::chrono::day{static_cast<unsigned>(day)}};
    // ok() rejects month 0, day 0 and days past the month's end, such as "31.04.2026".
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::string FormatTime(std::chrono::local_seconds moment)
{
    // The time since local midnight; the hour is printed without padding, as in 9:05:07.
    const auto sinceMidnight = moment - std::chrono::floor<std::chrono::days>(moment);
    const std::chrono::hh_mm_ss<std::chrono::seconds> time{sinceMidnight};
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

} // namespace kz

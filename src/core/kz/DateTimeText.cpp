/*
 * Writes a date with zero-padded day and month, and a moment's time of day with an unpadded hour.
 */
#include "DateTimeText.h"

#include <cstdio>

namespace kz {

std::string ShortDateText(Date date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", unsigned(date.day()),
                  unsigned(date.month()), int(date.year()));
    return text;
}

std::string LongTimeText(std::chrono::local_seconds moment)
{
    // The moment minus the start of its day is the time since midnight, always under 24 hours.
    const std::chrono::hh_mm_ss time{moment - std::chrono::floor<std::chrono::days>(moment)};
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

} // namespace kz

#include "FileDayTotals.h"

#include <algorithm>

namespace data {

// The cycle posts today's row or a newer day's, so a new day is almost always
// appended at the end; only a clerk's edit of a date inserts in the middle.
void FileDayTotals::Count(const FileDay& row, int sign)
{
    auto day = std::lower_bound(
        m_days.begin(), m_days.end(), row.date,
        [](const DayEntry& entry, kz::Date date) { return entry.totals.date < date; });
    if (day == m_days.end() || day->totals.date != row.date)
        day = m_days.insert(day, DayEntry{FileDay{row.date}});
    day->totals.in += sign * row.in;
    day->totals.out += sign * row.out;
    day->totals.err += sign * row.err;
    day->rows += sign;
    if (day->rows == 0)
        m_days.erase(day);
}

} // namespace data

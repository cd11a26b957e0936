#pragma once

#include <chrono>

namespace kz {

// Calendar date; the empty date is the day before the calendar's zero day
// (30.12.1899), which is what an empty date field reads as.
using Date = std::chrono::year_month_day;
inline constexpr Date kEmptyDate{std::chrono::year{1899}, std::chrono::month{12},
                                 std::chrono::day{30}};

// Source of "now" for everything that looks at the date or time, so that
// tests and the command-line tool can pin it.
class Clock {
public:
    virtual ~Clock() = default;
    // Local wall-clock time of the office.
    virtual std::chrono::local_seconds Now() const = 0;

    virtual Date Today() const;
    int CurrentYear() const;
};

class SystemClock final : public Clock {
public:
    std::chrono::local_seconds Now() const override;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(std::chrono::local_seconds now) { Set(now); }
    std::chrono::local_seconds Now() const override { return m_now; }
    // Worked out once: the checks of a file ask for it at every entry.
    Date Today() const override { return m_today; }
    void Set(std::chrono::local_seconds now)
    {
        m_now = now;
        m_today = Date{std::chrono::floor<std::chrono::days>(now)};
    }

private:
    std::chrono::local_seconds m_now;
    Date m_today;
};

// Builds a local moment from its parts; used to pin clocks.
std::chrono::local_seconds LocalTime(int year, unsigned month, unsigned day, int hour = 0,
                                     int minute = 0, int second = 0);

} // namespace kz

#pragma once

#include "RowTotals.h"
#include "kz/Clock.h"

namespace data {

// The file counts of a day: received, accepted and rejected.
struct FileDay {
    kz::Date date;
    long long in = 0;
    long long out = 0;
    long long err = 0;
};

// The rows of statist.dbf summed per day, as the file chart shows them.
class FileDayTotals final : public RowTotals<FileDay> {
public:
    // The days present, oldest first.
    std::size_t DayCount() const { return m_days.size(); }
    const FileDay& Day(std::size_t index) const { return m_days[index].totals; }

private:
    struct DayEntry {
        FileDay totals;
        int rows = 0;
    };

    void Count(const FileDay& row, int sign) override;

    std::vector<DayEntry> m_days; // by date
};

} // namespace data

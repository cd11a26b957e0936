#pragma once

#include "RowTotals.h"
#include "kz/Clock.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace data {

// A row of errlog.dbf: how often an error code was counted on a day, and the
// text of the code.
struct ErrorRow {
    kz::Date date;
    std::string code;
    std::string name;
    long long count = 0;
};

// An error code's count over a period and its latest text.
struct CodeCount {
    std::string code;
    std::string name;
    long long count = 0;
};

// The rows of errlog.dbf summed per day and code, and per code over a period
// of days, as the error chart shows them. A posted row changes the period's
// totals at once; only a new period sums its days again.
class ErrorCodeTotals final : public RowTotals<ErrorRow> {
public:
    // The oldest and the newest day present; nullopt for an empty table.
    std::optional<kz::Date> FirstDay() const;
    std::optional<kz::Date> LastDay() const;

    // From now on the codes are summed over the days `first` to `last`.
    void SetPeriod(kz::Date first, kz::Date last);
    // At most `limit` codes counted in the period, the most frequent first,
    // codes of equal count in the order of their text.
    std::vector<CodeCount> Top(std::size_t limit) const;

private:
    struct DayEntry {
        int rows = 0;
        std::unordered_map<std::string, long long> counts;
    };

    void Count(const ErrorRow& row, int sign) override;
    bool InPeriod(kz::Date date) const { return m_first <= date && date <= m_last; }
    static void Add(std::unordered_map<std::string, long long>& counts, const std::string& code,
                    long long count);

    std::map<kz::Date, DayEntry> m_days;
    std::unordered_map<std::string, std::string> m_names; // the latest text of each code
    // The period; none (first after last) until one is set.
    kz::Date m_first = std::chrono::year{9999} / 12 / 31;
    kz::Date m_last = kz::kEmptyDate;
    std::unordered_map<std::string, long long> m_inPeriod;
};

} // namespace data

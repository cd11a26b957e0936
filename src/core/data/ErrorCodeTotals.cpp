/*
 * Keeps per-day code counts in a date-ordered map, together with the current period's per-code
 * totals. Count updates both with a sign of +1 or -1, adding to the period only for days inside
 * it. SetPeriod rebuilds the period totals from the day map, and Top sorts them for display.
 */
#include "ErrorCodeTotals.h"

#include <algorithm>

namespace data {

std::optional<kz::Date> ErrorCodeTotals::FirstDay() const
{
    if (m_days.empty())
        return std::nullopt;
    return m_days.begin()->first;
}

std::optional<kz::Date> ErrorCodeTotals::LastDay() const
{
    if (m_days.empty())
        return std::nullopt;
    return m_days.rbegin()->first;
}

void ErrorCodeTotals::Add(std::unordered_map<std::string, long long>& counts,
                          const std::string& code, long long count)
{
    // Zero totals are erased, so the maps hold only nonzero counts: 3 followed by -3 removes the
    // code.
    const auto [it, inserted] = counts.try_emplace(code, 0);
    it->second += count;
    if (it->second == 0)
        counts.erase(it);
}

void ErrorCodeTotals::Count(const ErrorRow& row, int sign)
{
    // operator[] creates the day if needed. Its row count drops it again at zero, so FirstDay and
    // LastDay see only days that have rows.
    DayEntry& day = m_days[row.date];
    Add(day.counts, row.code, sign * row.count);
    day.rows += sign;
    if (day.rows == 0)
        m_days.erase(row.date);
    if (InPeriod(row.date))
        Add(m_inPeriod, row.code, sign * row.count);
    // Names come only from added rows with text; a later row's text replaces the earlier one.
    if (sign > 0 && !row.name.empty())
        m_names[row.code] = row.name;
}

void ErrorCodeTotals::SetPeriod(kz::Date first, kz::Date last)
{
    // An unchanged period skips the re-summing.
    if (first == m_first && last == m_last)
        return;
    m_first = first;
    m_last = last;
    m_inPeriod.clear();
    // Starts at the first day not before `first` and includes `last` itself.
    for (auto day = m_days.lower_bound(first); day != m_days.end() && day->first <= last; ++day)
        for (const auto& [code, count] : day->second.counts)
            Add(m_inPeriod, code, count);
}

std::vector<CodeCount> ErrorCodeTotals::Top(std::size_t limit) const
{
    std::vector<CodeCount> codes;
    codes.reserve(m_inPeriod.size());
    for (const auto& [code, count] : m_inPeriod) {
        // Codes whose count is not positive are never shown.
        if (count <= 0)
            continue;
        const auto name = m_names.find(code);
        codes.push_back({code, name == m_names.end() ? std::string() : name->second, count});
    }
    // For a limit of 5 and 3 codes, all 3 are sorted and returned; ties are ordered by code text.
    const auto shown = codes.begin() + static_cast<std::ptrdiff_t>(std::min(limit, codes.size()));
    std::partial_sort(codes.begin(), shown, codes.end(),
                      [](const CodeCount& a, const CodeCount& b) {
                          return a.count != b.count ? a.count > b.count : a.code < b.code;
                      });
    codes.erase(shown, codes.end());
    return codes;
}

} // namespace data

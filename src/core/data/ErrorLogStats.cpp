/*
 * Adds one to a code's errlog row for a day, or appends that row. A code-to-row map for one day is
 * kept and is rebuilt when the day or the table's generation changes.
 */
#include "ErrorLogStats.h"

#include "TableLayouts.h"
#include "kz/TextHelpers.h"

namespace data {

void ErrorLogStats::LearnRowsOf(kz::Date day)
{
    m_day = day;
    m_generation = m_table.Generation();
    m_rowOfCode.clear();
    // The walk stops at the first row of another date, so it sees only the day's rows at the end
    // of the table.
    for (bool found = m_table.Last(); found && m_table.AsDate(errlog::kDate) == day;
         found = m_table.Prior()) {
        // The row nearest the end wins, as a backward walk would find it.
        m_rowOfCode.try_emplace(m_table.AsString(errlog::kErrCode), m_table.RecNo());
    }
}

void ErrorLogStats::CountError(std::string_view code, std::string_view text, kz::Date day)
{
    if (m_day != day || m_generation != m_table.Generation())
        LearnRowsOf(day);
    const auto known = m_rowOfCode.find(std::string(code));
    // A remembered row that is now deleted or out of range falls through to appending.
    if (known != m_rowOfCode.end() && m_table.GoTo(known->second)) {
        m_table.Edit();
        m_table.SetInteger(errlog::kErrCount, m_table.AsInteger(errlog::kErrCount) + 1);
        m_table.Post();
        return;
    }
    m_table.Append();
    m_table.SetDate(errlog::kDate, day);
    m_table.SetString(errlog::kErrCode, code);
    m_table.SetString(errlog::kName, kz::TextBefore(text, "-"));
    m_table.SetInteger(errlog::kErrCount, 1);
    m_table.Post();
    // Post leaves the cursor on the appended row, so RecNo is its number.
    m_rowOfCode[std::string(code)] = m_table.RecNo();
}

} // namespace data

/*
 * Gathers one file's report lines and its errors. Before the first error of each list entry,
 * AddError adds a heading line with the entry number. It passes every coded error to the
 * statistics sink with today's date.
 */
#include "ErrorJournal.h"

#include "kz/Cp1251Text.h"

namespace swift {

void ErrorJournal::AddError(std::string_view code, std::string_view text)
{
    // insert reports true only the first time an entry number is seen, so each entry is headed at
    // most once, even if its errors come at different times.
    if (m_entryNo > 0 && m_headedEntries.insert(m_entryNo).second) {
        static const std::string heading = kz::Cp1251("\r\nРегистрационный номер: ");
        m_items.push_back(heading + std::to_string(m_entryNo));
    }
    // The message's item index is the size before the push, which is where the message itself
    // lands.
    m_records.push_back({std::string(code), m_entryNo, m_items.size()});
    m_items.emplace_back(text);
    if (!code.empty())
        m_stats.CountError(code, text, m_clock.Today());
}

std::string ErrorJournal::ReportText() const
{
    std::string report;
    for (const auto& item : m_items) {
        report += item;
        report += "\r\n";
    }
    return report;
}

} // namespace swift

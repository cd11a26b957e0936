/*
 * Keeps reported errors as report lines, with a heading line before the first error of each entry.
 * Each error also gets a record pointing to its line, for the statistics.
 */
#include "ErrorJournal.h"

#include "MessageTexts.h"

namespace swift {

void ErrorJournal::AddError(std::string_view code, std::string_view text)
{
    if (m_entryNo > 0 && m_headedEntries.insert(m_entryNo).second)
        m_items.push_back(Texts().registrationNumberHeading + std::to_string(m_entryNo));
    const kz::Date day = code.empty() ? kz::kEmptyDate : m_clock.Today();
    // The item index is where the text lands next; uncoded errors get no date and are not counted.
    m_records.push_back({std::string(code), m_entryNo, m_items.size(), day});
    m_items.emplace_back(text);
}

void ErrorJournal::CountCodedErrorsIn(ErrorStatsSink& stats) const
{
    for (const ErrorRecord& record : m_records)
        if (!record.code.empty())
            stats.CountError(record.code, m_items[record.item], record.day);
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

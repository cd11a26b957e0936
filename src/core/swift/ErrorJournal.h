#pragma once

#include "kz/Clock.h"
#include "swift_interfaces/ErrorStatsSink.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace swift {

// One error as it was added: its code (may be empty), the list entry it
// belongs to (0 outside the list part) and the journal item of its message.
struct ErrorRecord {
    std::string code;
    int entryNo = 0;
    size_t item = 0;
};

// The error report of one payment file: its lines in the order added, the
// errors with their codes, and the per-day count of every coded error.
class ErrorJournal {
public:
    ErrorJournal(ErrorStatsSink& stats, const kz::Clock& clock) : m_stats(stats), m_clock(clock) {}

    // Adds one error: heads the current list entry before its first error,
    // counts the error, and counts a non-empty code in the statistics.
    void AddError(std::string_view code, std::string_view text);
    // Adds a report line that is not an error (the head, the summaries).
    void AddLine(std::string_view text) { m_items.emplace_back(text); }

    // 0 outside the list part; the number of the entry being checked.
    void SetEntryNo(int entryNo) { m_entryNo = entryNo; }
    int EntryNo() const { return m_entryNo; }

    int ErrorCount() const { return int(m_records.size()); }
    const std::vector<std::string>& Items() const { return m_items; }
    const std::vector<ErrorRecord>& Records() const { return m_records; }
    // The report as the .err file holds it: items joined by CR LF, ending with CR LF.
    std::string ReportText() const;

private:
    ErrorStatsSink& m_stats;
    const kz::Clock& m_clock;
    std::vector<std::string> m_items;
    std::vector<ErrorRecord> m_records;
    std::unordered_set<int> m_headedEntries;
    int m_entryNo = 0;
};

} // namespace swift

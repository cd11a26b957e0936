#pragma once

#include "kz/Clock.h"
#include "swift_interfaces/ErrorStatsSink.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace swift {

// One error as it was added: its code (may be empty), the list entry it
// belongs to (0 outside the list part), the journal item of its message, and
// for a coded error the day it was found.
struct ErrorRecord {
    std::string code;
    int entryNo = 0;
    size_t item = 0;
    kz::Date day = kz::kEmptyDate;
};

// The error report of one payment file: its lines in the order added and the
// errors with their codes.
class ErrorJournal {
public:
    explicit ErrorJournal(const kz::Clock& clock) : m_clock(clock) {}

    // Adds one error: heads the current list entry before its first error
    // and counts the error.
    void AddError(std::string_view code, std::string_view text);
    // Adds a report line that is not an error (the head, the summaries).
    void AddLine(std::string_view text) { m_items.emplace_back(text); }

    // 0 outside the list part; the number of the entry being checked.
    void SetEntryNo(int entryNo) { m_entryNo = entryNo; }
    int EntryNo() const { return m_entryNo; }

    int ErrorCount() const { return static_cast<int>(m_records.size()); }
    const std::vector<std::string>& Items() const { return m_items; }
    const std::vector<ErrorRecord>& Records() const { return m_records; }
    // The report as the .err file holds it: items joined by CR LF, ending with CR LF.
    std::string ReportText() const;
    // Counts every coded error, in the order added, on the day it was found.
    void CountCodedErrorsIn(ErrorStatsSink& stats) const;

private:
    const kz::Clock& m_clock;
    std::vector<std::string> m_items;
    std::vector<ErrorRecord> m_records;
    std::unordered_set<int> m_headedEntries;
    int m_entryNo = 0;
};

} // namespace swift

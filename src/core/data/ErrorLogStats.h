#pragma once

#include "DbfTable.h"
#include "swift_interfaces/ErrorStatsSink.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace data {

// Counts coded errors per day and code in errlog.dbf: the day's row of the
// code gets ERRCOUNT + 1, or a new row is appended. Where each code's row of
// the day lies is remembered, so an error costs one row write whatever the
// table's size; the rows already there for the day are found once, walking
// back from the end while the date is that day, and again after another
// program appended rows (the table's generation changed).
class ErrorLogStats final : public swift::ErrorStatsSink {
public:
    explicit ErrorLogStats(DbfTable& table) : m_table(table) {}

    void CountError(std::string_view code, std::string_view text, kz::Date day) override;

private:
    void LearnRowsOf(kz::Date day);

    DbfTable& m_table;
    std::optional<kz::Date> m_day;
    std::uint64_t m_generation = 0;                   // the table's, when the rows were found
    std::unordered_map<std::string, int> m_rowOfCode; // rows of m_day
};

} // namespace data

#pragma once

#include "DbfTable.h"
#include "swift_interfaces/ErrorStatsSink.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace data {

// A row of statist.dbf as a group of files leaves it.
struct StatistRow {
    int rec; // the row; at or past the table's end, a row to append
    kz::Date day;
    int in = 0;
    int out = 0;
    int err = 0;
};

// A row of errlog.dbf as a group of files leaves it.
struct ErrlogRow {
    int rec; // the row; at or past the table's end, a row to append
    kz::Date day;
    std::string code;
    std::string name;
    int count = 0;
};

// The rows a group of files changes in both tables, with the values they hold
// afterwards: writing them again changes nothing.
struct CountRows {
    std::vector<StatistRow> statist;
    std::vector<ErrlogRow> errlog;
};

// The files and coded errors of a group of files, counted in memory until the
// group is written. statist.dbf gets IN + 1 and OUT + 1 or ERR + 1 on its last
// row when that row is the day's, else a row for the day; errlog.dbf gets
// ERRCOUNT + 1 on the day's row of the code (letter case counts), else a row
// for the code, named by its first message's part before "-".
class DayCounts final : public swift::ErrorStatsSink {
public:
    void CountError(std::string_view code, std::string_view text, kz::Date day) override;
    void CountFile(kz::Date day, bool accepted);
    bool Empty() const { return m_files.empty() && m_errors.empty(); }

    // The rows the counts go to in the tables as they are now, with their
    // values then; the counts start again from nothing.
    CountRows TakeRows(DbfTable& statist, DbfTable& errlog);
    std::vector<StatistRow> TakeStatistRows(DbfTable& statist);
    std::vector<ErrlogRow> TakeErrlogRows(DbfTable& errlog);

private:
    struct FileCount {
        kz::Date day;
        int out = 0;
        int err = 0;
    };
    struct ErrorCount {
        kz::Date day;
        std::string code;
        std::string name;
        int count = 0;
    };

    std::vector<FileCount> m_files;                             // in the order the days came
    std::vector<ErrorCount> m_errors;                           // in the order the codes came
    std::optional<kz::Date> m_errorDay;                         // of the last error counted
    std::unordered_map<std::string, std::size_t> m_errorOfCode; // its day's codes in m_errors
};

// Writes each row's values, appending a row past the table's end.
void WriteCountRows(const CountRows& rows, DbfTable& statist, DbfTable& errlog);
void WriteStatistRows(const std::vector<StatistRow>& rows, DbfTable& statist);
void WriteErrlogRows(const std::vector<ErrlogRow>& rows, DbfTable& errlog);

// Counts one file in statist.dbf at once, for tools that count outside a cycle.
void CountProcessedFile(DbfTable& statist, kz::Date day, bool accepted);

// Counts each error in errlog.dbf at once, for tools that count outside a cycle.
class ErrorLogStats final : public swift::ErrorStatsSink {
public:
    explicit ErrorLogStats(DbfTable& errlog) : m_errlog(errlog) {}
    void CountError(std::string_view code, std::string_view text, kz::Date day) override;

private:
    DbfTable& m_errlog;
};

} // namespace data

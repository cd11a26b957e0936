/*
 * Counts files and coded errors in memory and turns them into final row values for statist.dbf and
 * errlog.dbf. The Take methods read the tables' current values, give new days and codes row
 * numbers past the end, and empty the counts. The Write functions only set those values, so
 * writing the same rows twice leaves the same tables. CountProcessedFile and ErrorLogStats run
 * this at once for a single count.
 */
#include "DayCounts.h"

#include "TableLayouts.h"
#include "kz/TextHelpers.h"

#include <unordered_map>

namespace data {

namespace {

// The rows of `day` at the end of errlog.dbf by code; the row nearest the
// end wins, as a backward walk would find it.
std::unordered_map<std::string, int> RowsOfDay(DbfTable& errlog, kz::Date day)
{
    std::unordered_map<std::string, int> rows;
    // Walks back from the last row while rows are of `day`, stopping at the first row of another
    // day; an empty table gives no rows. try_emplace keeps the first row met per code, which is
    // the one nearest the end.
    for (bool found = errlog.Last(); found && errlog.AsDate(errlog::kDate) == day;
         found = errlog.Prior())
        rows.try_emplace(errlog.AsString(errlog::kErrCode), errlog.RecNo());
    return rows;
}

int IntegerAt(DbfTable& table, int rec, std::string_view field)
{
    // A row that cannot be reached counts as zero.
    return table.GoTo(rec) ? table.AsInteger(field) : 0;
}

// Moves to the row `rec` for a change, or to a new row past the end: true then.
bool EditOrAppend(DbfTable& table, int rec)
{
    // A row at or past the end cannot be reached, so a row is appended. The caller then sets the
    // key fields only on that new row.
    if (table.GoTo(rec)) {
        table.Edit();
        return false;
    }
    table.Append();
    return true;
}

} // namespace

void DayCounts::CountError(std::string_view code, std::string_view text, kz::Date day)
{
    // m_errorOfCode holds only the current day's codes, so a new day clears it and the same code
    // then gets a new entry in m_errors.
    if (m_errorDay != day) {
        m_errorDay = day;
        m_errorOfCode.clear();
    }
    const auto [known, added] = m_errorOfCode.try_emplace(std::string(code), m_errors.size());
    if (!added) {
        ++m_errors[known->second].count;
        return;
    }
    // The name is the first message's text before "-", and the count starts at 1.
    m_errors.push_back({day, std::string(code), std::string(kz::TextBefore(text, "-")), 1});
}

void DayCounts::CountFile(kz::Date day, bool accepted)
{
    // A new entry starts only when the day differs from the last one counted.
    if (m_files.empty() || m_files.back().day != day)
        m_files.push_back({day});
    // Example: two accepted files and one rejected on one day give out 2, err 1.
    ++(accepted ? m_files.back().out : m_files.back().err);
}

CountRows DayCounts::TakeRows(DbfTable& statist, DbfTable& errlog)
{
    return {TakeStatistRows(statist), TakeErrlogRows(errlog)};
}

std::vector<StatistRow> DayCounts::TakeStatistRows(DbfTable& statist)
{
    std::vector<StatistRow> rows;
    // New rows are numbered from the current row count up, in the order their days came.
    int nextRec = statist.RecordCount();
    const bool hasLast = statist.Last();
    for (const FileCount& files : m_files) {
        // Only the first day counted can continue the table's last row, read while Last still has
        // the cursor there. Example: a last row of that day with IN 4, OUT 3, ERR 1, plus out 2
        // and err 0, gives IN 6, OUT 5, ERR 1.
        if (rows.empty() && hasLast && statist.AsDate(statist::kDate) == files.day)
            rows.push_back({statist.RecNo(), files.day, statist.AsInteger(statist::kIn),
                            statist.AsInteger(statist::kOut), statist.AsInteger(statist::kErr)});
        else if (rows.empty() || rows.back().day != files.day)
            rows.push_back({nextRec++, files.day});
        StatistRow& row = rows.back();
        // IN counts every file, accepted or not.
        row.in += files.out + files.err;
        row.out += files.out;
        row.err += files.err;
    }
    m_files.clear();
    return rows;
}

std::vector<ErrlogRow> DayCounts::TakeErrlogRows(DbfTable& errlog)
{
    std::vector<ErrlogRow> rows;
    int nextRec = errlog.RecordCount();
    std::optional<kz::Date> learned;
    std::unordered_map<std::string, int> rowOfCode;
    for (ErrorCount& error : m_errors) {
        // The day's existing rows are looked up again only when the day changes; `learned` starts
        // empty, so the first error always loads them.
        if (learned != error.day) {
            learned = error.day;
            rowOfCode = RowsOfDay(errlog, error.day);
        }
        const auto known = rowOfCode.find(error.code);
        const int rec = known != rowOfCode.end() ? known->second : nextRec++;
        // An existing row adds to its current ERRCOUNT, so 2 there plus 3 counted gives 5; a new
        // row starts from 0.
        const int before = known != rowOfCode.end() ? IntegerAt(errlog, rec, errlog::kErrCount) : 0;
        rows.push_back(
            {rec, error.day, std::move(error.code), std::move(error.name), before + error.count});
    }
    // Clears every count and the day, so the next group starts from nothing.
    m_errors.clear();
    m_errorOfCode.clear();
    m_errorDay.reset();
    return rows;
}

void WriteCountRows(const CountRows& rows, DbfTable& statist, DbfTable& errlog)
{
    WriteStatistRows(rows.statist, statist);
    WriteErrlogRows(rows.errlog, errlog);
}

void WriteStatistRows(const std::vector<StatistRow>& rows, DbfTable& statist)
{
    for (const StatistRow& row : rows) {
        // The date is set only on a new row; an existing row keeps its own.
        if (EditOrAppend(statist, row.rec))
            statist.SetDate(statist::kDate, row.day);
        statist.SetInteger(statist::kIn, row.in);
        statist.SetInteger(statist::kOut, row.out);
        statist.SetInteger(statist::kErr, row.err);
        statist.Post();
    }
}

void WriteErrlogRows(const std::vector<ErrlogRow>& rows, DbfTable& errlog)
{
    for (const ErrlogRow& row : rows) {
        if (EditOrAppend(errlog, row.rec)) {
            errlog.SetDate(errlog::kDate, row.day);
            errlog.SetString(errlog::kErrCode, row.code);
            errlog.SetString(errlog::kName, row.name);
        }
        // The count is written on existing rows too, replacing the value with the total worked out
        // in TakeErrlogRows.
        errlog.SetInteger(errlog::kErrCount, row.count);
        errlog.Post();
    }
}

// A one-file DayCounts, so the same rules hold as for a cycle's counts.
void CountProcessedFile(DbfTable& statist, kz::Date day, bool accepted)
{
    DayCounts counts;
    counts.CountFile(day, accepted);
    WriteStatistRows(counts.TakeStatistRows(statist), statist);
}

// Takes and writes at once, reading the table's current row for the code each time.
void ErrorLogStats::CountError(std::string_view code, std::string_view text, kz::Date day)
{
    DayCounts counts;
    counts.CountError(code, text, day);
    WriteErrlogRows(counts.TakeErrlogRows(m_errlog), m_errlog);
}

} // namespace data

/*
 * Fills errlog.dbf and statist.dbf through the program's own table layouts and counting calls, so
 * that the rows match those the program writes itself.
 */
#include "TableHistory.h"

#include "data/DayCounts.h"
#include "data/TableLayouts.h"

namespace bench {

namespace {

constexpr int kCodesADay = 50;

data::DbfTable Open(const std::filesystem::path& config, std::string_view fileName)
{
    // Takes the startup layout whose file name matches; an unknown name throws logic_error.
    for (const data::TableLayout& layout : data::StartupTables())
        if (layout.fileName == fileName)
            return data::DbfTable(config, fileName, data::BindingsOf(layout));
    throw std::logic_error("no such table");
}

} // namespace

void FillTableHistory(const std::filesystem::path& config, int errorRows)
{
    data::DbfTable errlog = Open(config, data::errlog::kFile);
    data::DbfTable statist = Open(config, data::statist::kFile);
    data::ErrorLogStats errors(errlog);
    const std::chrono::sys_days first = std::chrono::year{2015} / 1 / 1;
    // Row 51 falls on day 51 / 50 = 1 (2015-01-02) with code C1-01. Statist gets one row at each
    // day's first row, so 100,000 rows give 2,000 days.
    for (int row = 0; row < errorRows; ++row) {
        const kz::Date day{first + std::chrono::days(row / kCodesADay)};
        errors.CountError("C" + std::to_string(row % kCodesADay) + "-01", "history", day);
        if (row % kCodesADay == 0)
            data::CountProcessedFile(statist, day, false);
    }
}

} // namespace bench

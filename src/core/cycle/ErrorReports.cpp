/*
 * Finds the newest error report of a file in one day's folder under LogErr. Each day folder is
 * listed at most once per object, and the listing keeps, for each reported name, the highest N
 * among files named "<name>_N.err". Later asks for the same day reuse that cached map, so reports
 * written after the listing are not seen.
 */
#include "ErrorReports.h"

#include "kz/DateFormat.h"
#include "kz/TextHelpers.h"

namespace fs = std::filesystem;

namespace cycle {

fs::path ErrorReports::NewestFor(kz::Date day, std::string_view name)
{
    const std::string dayFolder = kz::FormatDate(day);
    const DayReports& reports = ReportsOf(dayFolder);
    const auto found = reports.find(std::string(name));
    if (found == reports.end())
        return {};
    // Example: name "abc" whose highest N is 3 gives LogErr/<day>/abc_3.err.
    return m_dirLogErr / dayFolder /
           (std::string(name) + "_" + std::to_string(found->second) + ".err");
}

const ErrorReports::DayReports& ErrorReports::ReportsOf(const std::string& dayFolder)
{
    // try_emplace inserts an empty map on the first ask, so a folder that cannot be listed is
    // cached as having no reports and is never listed again.
    const auto [place, added] = m_days.try_emplace(dayFolder);
    if (!added)
        return place->second;
    std::error_code ec;
    for (fs::directory_iterator it(m_dirLogErr / dayFolder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string report = it->path().filename().native();
        const std::size_t underscore = report.rfind('_');
        if (underscore == std::string::npos || !report.ends_with(".err"))
            continue;
        // N is the text between the last underscore and the four-character ".err": "pay_1_12.err"
        // gives name "pay_1" and N 12. Text that is not a number counts as 0.
        const int n = kz::TextToIntDef(
            std::string_view(report).substr(underscore + 1, report.size() - underscore - 5), 0);
        // operator[] starts a new name at 0, so max keeps the highest N seen.
        int& newest = place->second[report.substr(0, underscore)];
        newest = std::max(newest, n);
    }
    return place->second;
}

} // namespace cycle

/*
 * Adds one processed file to statist.dbf directly. The last row is raised when it is today's;
 * otherwise a row for today is appended with IN 1 and either OUT 1 or ERR 1.
 */
#include "DayStatistics.h"

#include "TableLayouts.h"

namespace data {

void CountProcessedFile(DbfTable& statist, kz::Date today, bool accepted)
{
    using namespace statist;
    if (statist.Last() && statist.AsDate(kDate) == today) {
        statist.Edit();
        statist.SetInteger(kIn, statist.AsInteger(kIn) + 1);
        // An accepted file raises OUT, a rejected one ERR, besides IN above.
        const std::string_view counter = accepted ? kOut : kErr;
        statist.SetInteger(counter, statist.AsInteger(counter) + 1);
    } else {
        statist.Append();
        statist.SetDate(kDate, today);
        statist.SetInteger(kIn, 1);
        statist.SetInteger(kOut, accepted ? 1 : 0);
        statist.SetInteger(kErr, accepted ? 0 : 1);
    }
    statist.Post();
}

} // namespace data

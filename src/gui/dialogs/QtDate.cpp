/*
 * Converts between QDate and kz::Date by copying year, month and day as plain numbers, with no
 * check that the date is valid.
 */
#include "QtDate.h"

namespace gui {

kz::Date ToDate(QDate day)
{
    return kz::Date{std::chrono::year{day.year()},
                    std::chrono::month{static_cast<unsigned>(day.month())},
                    std::chrono::day{static_cast<unsigned>(day.day())}};
}

QDate ToQDate(kz::Date day)
{
    return QDate(static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
                 static_cast<int>(static_cast<unsigned>(day.day())));
}

} // namespace gui

/*
 * Formats days and period titles for the charts from the text that kz::FormatDate gives.
 */
#include "ChartText.h"

#include "kz/DateFormat.h"

namespace gui {

QString DayText(kz::Date day)
{
    return QString::fromStdString(kz::FormatDate(day));
}

QString DayLabel(kz::Date day, bool withYear)
{
    const QString text = DayText(day);
    // Cut from the full text: 05.03.2024 gives 05.03.24 with the year and 05.03 without it.
    return withYear ? text.left(6) + text.right(2) : text.left(5);
}

QString PeriodTitle(const QString& what, kz::Date first, kz::Date last)
{
    return QStringLiteral("%1 за %2 – %3").arg(what, DayText(first), DayText(last));
}

} // namespace gui

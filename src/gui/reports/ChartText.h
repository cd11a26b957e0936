#pragma once

#include "kz/Clock.h"

#include <QString>

namespace gui {

// A day as the charts write it: "dd.MM.yyyy".
QString DayText(kz::Date day);

// A day under a bar: "dd.MM", or "dd.MM.yy".
QString DayLabel(kz::Date day, bool withYear);

// The chart's title for the days `first` to `last`.
QString PeriodTitle(const QString& what, kz::Date first, kz::Date last);

} // namespace gui

#pragma once

#include "kz/Clock.h"

#include <QDate>

namespace gui {

// The core's calendar dates and the date editors' days.
kz::Date ToDate(QDate day);
QDate ToQDate(kz::Date day);

} // namespace gui

#pragma once

#include "Clock.h"

#include <string>

namespace kz {

// The office's short date format, "dd.MM.yyyy" (05.03.2026).
std::string ShortDateText(Date date);

// The office's long time format, "H:mm:ss" (9:05:07).
std::string LongTimeText(std::chrono::local_seconds moment);

} // namespace kz

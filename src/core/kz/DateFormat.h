#pragma once

#include "Clock.h"

#include <string>

namespace kz {

// The office's short date format, "dd.mm.yyyy"; also used in file and folder names.
std::string FormatDate(Date date);

// The office's long time format, "H:mm:ss".
std::string FormatTime(std::chrono::local_seconds moment);

} // namespace kz

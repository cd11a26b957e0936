#pragma once

#include "Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace kz {

// The office's short date format, "dd.mm.yyyy"; also used in file and folder names.
std::string FormatDate(Date date);
// A text in exactly that format that is a valid date; nothing otherwise.
std::optional<Date> ParseDate(std::string_view text);

// The office's long time format, "H:mm:ss".
std::string FormatTime(std::chrono::local_seconds moment);

} // namespace kz

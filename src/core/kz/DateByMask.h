#pragma once

#include "Clock.h"

#include <optional>
#include <string_view>

namespace kz {

// Reads `text` as a date laid out by `mask` ("yymmdd", "yyyymmdd"): year,
// month and day from the positions of their letters, a two-digit year within
// `currentYear` - 60 .. `currentYear` + 39; failing that, as numbers separated
// by "." in the mask's order. An empty text is the empty date; nothing else
// that is not a valid date converts.
std::optional<Date> DateByMask(std::string_view mask, std::string_view text, int currentYear);

} // namespace kz

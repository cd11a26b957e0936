#pragma once

#include "IdCheckResult.h"

#include <string_view>

namespace kz {

// An 8- or 11-character BIC of a Kazakh bank; an empty value is valid.
IdCheckResult CheckBic(std::string_view value);

} // namespace kz

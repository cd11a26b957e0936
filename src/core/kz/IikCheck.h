#pragma once

#include "IdCheckResult.h"

#include <string_view>

namespace kz {

// A 20-character Kazakh account number (IBAN form, MOD 97-10 check digits).
IdCheckResult CheckIik(std::string_view value);

} // namespace kz

#pragma once

#include "Verdict.h"

#include <string_view>

namespace kz {

// A 20-character Kazakh account number (IBAN form, MOD 97-10 check digits).
Verdict CheckIik(std::string_view value);

} // namespace kz

#pragma once

#include "IdCheckResult.h"

#include <string_view>

namespace kz {

// IIN of a person (`individual`) or BIN of a legal entity. `birthDate` is the
// person's yyyymmdd text or empty. With `crcOnly` only length, digits and the
// check digit are tested.
IdCheckResult CheckIinBin(std::string_view value, bool individual, std::string_view birthDate,
                          bool crcOnly);

} // namespace kz

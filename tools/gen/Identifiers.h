#pragma once

#include <random>
#include <string>
#include <string_view>

namespace mt102gen {

// Kazakh identifiers that pass their checks, made from random digits.

// IIN of a person born on `yymmdd`; `centuryDigit` 3/4 for the 1900s, 5/6 for the 2000s.
std::string MakeIin(std::string_view yymmdd, char centuryDigit, std::mt19937& random);
// BIN of a legal entity registered in `yymm`.
std::string MakeBin(std::string_view yymm, std::mt19937& random);
// 20-character account "KZ", check digits, `bankCode` (3 characters), 13 digits.
std::string MakeIik(std::string_view bankCode, std::mt19937& random);

} // namespace mt102gen

#pragma once

#include <string_view>

namespace kz {

// 1-based position of `findText` in `text`, ignoring letter case (Latin and
// Cyrillic of Windows-1251), or 0. Start positions run from `fromPos` forward
// to `toPos` - length + 1, or, when `toPos` < `fromPos`, from
// `fromPos` - length + 1 back down to `toPos`.
int SearchText(std::string_view findText, std::string_view text, int fromPos, int toPos);

} // namespace kz

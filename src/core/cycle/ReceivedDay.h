#pragma once

#include "kz/Clock.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace cycle {

// The day of a folder named "DD.MM.YYYY", as the cycle names a day's folders.
std::optional<kz::Date> DayOfFolderName(std::string_view name);

// The day a processed file was received: that of its dated folder, else the
// local day of its last change.
kz::Date ReceivedDay(const std::filesystem::path& path);

} // namespace cycle

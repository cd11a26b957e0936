#pragma once

#include "kz/Clock.h"

#include <filesystem>

namespace cycle {

// The day a processed file was received: that of its dated folder, else the
// local day of its last change.
kz::Date ReceivedDay(const std::filesystem::path& path);

} // namespace cycle

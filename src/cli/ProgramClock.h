#pragma once

#include "kz/Clock.h"

#include <chrono>
#include <memory>
#include <optional>

namespace cli {

// The clock of a run: pinned by --now, else the system clock.
std::unique_ptr<kz::Clock> MakeClock(const std::optional<std::chrono::local_seconds>& now);

} // namespace cli

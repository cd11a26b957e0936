/*
 * A fixed clock at `now` when one is given, otherwise the system clock.
 */
#include "ProgramClock.h"

namespace cli {

std::unique_ptr<kz::Clock> MakeClock(const std::optional<std::chrono::local_seconds>& now)
{
    if (now)
        return std::make_unique<kz::FixedClock>(*now);
    return std::make_unique<kz::SystemClock>();
}

} // namespace cli

#pragma once

#include <cstdint>
#include <random>

namespace mt102gen {

// A number from `low` to `high` taken from the engine's raw output. The
// standard distributions differ between libraries; this gives the same files
// from the same seed on every machine.
inline int Draw(std::mt19937& random, int low, int high)
{
    return low + int(random() % std::uint32_t(high - low + 1));
}

} // namespace mt102gen

#pragma once

#include <chrono>
#include <string>

namespace cycle {

// Name of a cycle's debug log: ddmmyy, the hour without leading zero, mmss
// (9 December 2026 9:05:03 gives "09122690503").
std::string DebugLogStamp(std::chrono::local_seconds start);

} // namespace cycle

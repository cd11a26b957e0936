#pragma once

#include "shell/CycleRunner.h"

#include <filesystem>

namespace gui {

// The program's life: splash, data module, main window, message loop, and
// the settings written back at the end. Returns the exit status; a start-up
// that requested the end returns 1 without running the loop.
int RunProgram(const std::filesystem::path& programDir, const CycleFactory& makeCycle);

} // namespace gui

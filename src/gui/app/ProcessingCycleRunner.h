#pragma once

#include "shell/CycleRunner.h"

namespace gui {

// The real processing cycle behind the main window's timer.
std::unique_ptr<CycleRunner> MakeProcessingCycle(data::TDmod1& module, const kz::Clock& clock,
                                                 cycle::CycleView& view);

} // namespace gui

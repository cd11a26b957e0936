#pragma once

#include "cycle/ProcessingCycle.h"
#include "data/TDmod1.h"
#include "kz/Clock.h"

#include <functional>
#include <memory>

namespace gui {

// The processing cycle behind the main window's timer: the program puts
// cycle::ProcessingCycle here, tests a script of their own.
class CycleRunner {
public:
    virtual ~CycleRunner() = default;
    virtual cycle::CycleResult Run() = 0;
    virtual void ResetCounters() = 0;
    // Asked from within the running cycle (its repaints): it takes no further
    // file once the file in hand is done. A runner that cannot stop ends as usual.
    virtual void RequestStop() {}
};

// Makes the runner once the window (its view) exists.
using CycleFactory = std::function<std::unique_ptr<CycleRunner>(
    data::TDmod1& module, const kz::Clock& clock, cycle::CycleView& view)>;

} // namespace gui

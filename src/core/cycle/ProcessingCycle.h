#pragma once

#include "CycleView.h"
#include "data/TDmod1.h"
#include "kz/Clock.h"

#include <optional>
#include <string>

namespace cycle {

// Files received, accepted and rejected during this run of the program.
struct FileCounters {
    int received = 0;
    int accepted = 0;
    int rejected = 0;
};

// What one cycle did.
struct CycleResult {
    int filesTaken = 0;                // payment files taken from In
    std::optional<std::string> error;  // the error that ended the cycle (1251), if any
};

// One run of the processing timer: every payment file of In is read,
// decided, reported and moved; everything shown goes through the view.
// An error that ends a cycle stops processing (the view's StopProcessing and
// the failure notice on the monitor), is written to the user log, and comes
// back in the result so the caller shows it once; the file stays in In.
class ProcessingCycle {
public:
    ProcessingCycle(data::TDmod1& module, const kz::Clock& clock, CycleView& view);

    CycleResult Run();

    const FileCounters& Counters() const { return m_counters; }
    // A start of processing with CHECK on resets the counters.
    void ResetCounters() { m_counters = {}; }

private:
    data::TDmod1& m_module;
    const kz::Clock& m_clock;
    CycleView& m_view;
    FileCounters m_counters;
};

} // namespace cycle

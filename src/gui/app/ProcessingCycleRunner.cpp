/*
 * Wraps the processing cycle in a CycleRunner whose stop request is an atomic flag handed to the
 * cycle at construction. RequestStop sets the flag, and each Run clears it before the cycle runs.
 */
#include "ProcessingCycleRunner.h"

#include <atomic>

namespace gui {

namespace {

class ProcessingCycleRunner final : public CycleRunner {
public:
    ProcessingCycleRunner(data::TDmod1& module, const kz::Clock& clock, cycle::CycleView& view)
        : m_cycle(module, clock, view)
    {
        m_cycle.SetStopRequest(m_stop);
    }
    // A stop asked for during the last cycle does not hold the next one.
    cycle::CycleResult Run() override
    {
        m_stop = false;
        return m_cycle.Run();
    }
    void ResetCounters() override { m_cycle.ResetCounters(); }
    void RequestStop() override { m_stop = true; }

private:
    // Declared before m_cycle, so it is destroyed after the cycle it was handed to; it is atomic
    // so that it can be set while Run is under way.
    std::atomic<bool> m_stop{false};
    cycle::ProcessingCycle m_cycle;
};

} // namespace

std::unique_ptr<CycleRunner> MakeProcessingCycle(data::TDmod1& module, const kz::Clock& clock,
                                                 cycle::CycleView& view)
{
    return std::make_unique<ProcessingCycleRunner>(module, clock, view);
}

} // namespace gui

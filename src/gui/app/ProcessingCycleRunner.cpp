#include "ProcessingCycleRunner.h"

namespace gui {

namespace {

class ProcessingCycleRunner final : public CycleRunner {
public:
    ProcessingCycleRunner(data::TDmod1& module, const kz::Clock& clock, cycle::CycleView& view)
        : m_cycle(module, clock, view)
    {
    }
    cycle::CycleResult Run() override { return m_cycle.Run(); }
    void ResetCounters() override { m_cycle.ResetCounters(); }

private:
    cycle::ProcessingCycle m_cycle;
};

} // namespace

std::unique_ptr<CycleRunner> MakeProcessingCycle(data::TDmod1& module, const kz::Clock& clock,
                                                 cycle::CycleView& view)
{
    return std::make_unique<ProcessingCycleRunner>(module, clock, view);
}

} // namespace gui

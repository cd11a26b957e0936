#include "Commands.h"
#include "ConsoleView.h"
#include "ProgramClock.h"
#include "cycle/ProcessingCycle.h"
#include "data/TDmod1.h"

#include <string>
#include <thread>

namespace cli {

namespace {

// Start-up messages go to standard error.
class StreamNotifier final : public data::UserNotifier {
public:
    explicit StreamNotifier(std::ostream& err) : m_err(err) {}
    void ShowMessage(const kz::UserText& text) override { Show(text); }
    void ShowError(const kz::UserText& text) override { Show(text); }
    void RequestEnd() override { m_endRequested = true; }
    bool EndRequested() const { return m_endRequested; }

private:
    // Line ends as a terminal wants them.
    void Show(const kz::UserText& text)
    {
        std::string shown = text.Utf8();
        std::erase(shown, '\r');
        m_err << shown << '\n';
    }

    std::ostream& m_err;
    bool m_endRequested = false;
};

// How long to wait before looking again at files still being written.
constexpr auto kWritingPause = std::chrono::milliseconds(200);

// Runs cycles until one takes nothing and leaves nothing waiting; 1 on a cycle error.
int RunCycles(cycle::ProcessingCycle& processing, ConsoleView& view, bool once, std::ostream& err)
{
    for (;;) {
        const cycle::CycleResult result = processing.Run();
        view.Flush();
        if (result.error) {
            err << "Ошибка: " << result.error->Utf8() << '\n';
            return 1;
        }
        if (once || view.Stopped() || (result.filesTaken == 0 && result.filesWaiting == 0))
            return 0;
        if (result.filesTaken == 0)
            std::this_thread::sleep_for(kWritingPause);
    }
}

} // namespace

int RunProcess(const CliOptions& options, std::ostream& out, std::ostream& err)
{
    const std::unique_ptr<kz::Clock> clock = MakeClock(options.now);
    StreamNotifier notifier(err);
    data::TDmod1 module(options.programDir, notifier, *clock);
    if (notifier.EndRequested())
        return 2;
    ConsoleView view(out);
    cycle::ProcessingCycle processing(module, *clock, view);
    return RunCycles(processing, view, options.once, err);
}

} // namespace cli

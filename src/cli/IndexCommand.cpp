#include "Commands.h"
#include "ProgramClock.h"
#include "StopSignals.h"
#include "StreamNotifier.h"
#include "cycle/PaymentIndexUpdate.h"
#include "data/TDmod1.h"

#include <iostream>
#include <unistd.h>

namespace cli {

namespace {

// Whether `stream` is standard error shown on a terminal, where a line may be
// rewritten in place.
bool ShowsOnTerminal(const std::ostream& stream)
{
    return stream.rdbuf() == std::cerr.rdbuf() && ::isatty(STDERR_FILENO) == 1;
}

// "Индекс: N из M файлов", rewritten in place on a terminal; elsewhere
// (a journal, a pipe) nothing.
class ProgressLine {
public:
    explicit ProgressLine(std::ostream& err) : m_err(err), m_shown(ShowsOnTerminal(err)) {}
    ~ProgressLine()
    {
        if (m_written)
            m_err << '\n';
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    void Show(const payments::IndexProgress& progress)
    {
        if (!m_shown)
            return;
        // Carriage return, then the line, then the rest of the old line erased.
        m_err << "\rИндекс: " << progress.done << " из " << progress.total << " файлов\x1b[K"
              << std::flush;
        m_written = true;
    }

private:
    std::ostream& m_err;
    bool m_shown;
    bool m_written = false;
};

void PrintSummary(const CliOptions& options, const cycle::IndexUpdateResult& result,
                  std::ostream& out)
{
    out << (options.rebuild ? "Индекс создан заново" : "Индекс обновлён") << ": добавлено файлов "
        << result.added << ", удалено " << result.removed << ", не прочитано " << result.unreadable
        << '\n';
}

cycle::IndexUpdateResult Update(const CliOptions& options, data::TDmod1& module,
                                const kz::Clock& clock, const StopSignals& signals,
                                std::ostream& err)
{
    ProgressLine line(err);
    return cycle::UpdatePaymentIndex(
        cycle::IndexUpdateSourceOf(module), clock,
        options.rebuild ? cycle::IndexUpdateMode::Rebuild : cycle::IndexUpdateMode::Update,
        [&line](const payments::IndexProgress& progress) { line.Show(progress); }, &signals.Flag());
}

} // namespace

int RunIndex(const CliOptions& options, const std::filesystem::path& programDir, std::ostream& out,
             std::ostream& err)
{
    const std::unique_ptr<kz::Clock> clock = MakeClock(options.now);
    StreamNotifier notifier(err);
    data::TDmod1 module(programDir, notifier, *clock);
    if (notifier.EndRequested())
        return 2;
    // A signal ends the work after the file in hand; what is indexed stays.
    const StopSignals signals;
    const cycle::IndexUpdateResult result = Update(options, module, *clock, signals, err);
    PrintSummary(options, result, out);
    if (signals.Received()) {
        err << "Работа с индексом остановлена по сигналу; дополнить его: mt102check index "
               "--update\n";
        return 2;
    }
    return 0;
}

} // namespace cli

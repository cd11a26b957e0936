#include "Commands.h"
#include "ConsoleView.h"
#include "FolderWatch.h"
#include "ProgramClock.h"
#include "StopSignals.h"
#include "StreamNotifier.h"
#include "cycle/ProcessingCycle.h"
#include "data/FolderListing.h"
#include "data/FolderNotice.h"
#include "data/MissingFolderReminder.h"
#include "data/TDmod1.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

namespace {

// How often a missing In is told again while the cycles go on: the service
// tries every cycle, since a share may come back, and its journal hears of it
// once an hour.
constexpr std::chrono::seconds kInputReminder = std::chrono::hours(1);

// What the run has to say about its folders goes to the user log and to
// standard error.
class FolderNotices {
public:
    FolderNotices(const data::TDmod1& module, const kz::Clock& clock, std::ostream& err)
        : m_log(module.Log()), m_reminder(clock, kInputReminder), m_err(err)
    {
    }
    void Tell(const std::vector<data::FolderNotice>& notices)
    {
        for (const data::FolderNotice& notice : notices) {
            m_log.TryWriteUserLog(notice.logLine);
            Print(m_err, notice.shown);
        }
    }
    // The missing folders whose time has come.
    void Remind(const data::WorkFolders& folders) { Tell(m_reminder.Due(folders)); }

private:
    const data::UserLog& m_log;
    data::MissingFolderReminder m_reminder;
    std::ostream& m_err;
};

// How long to wait before looking again at files still being written.
constexpr auto kWritingPause = std::chrono::milliseconds(200);
// The interval of the window's processing timer.
constexpr auto kTimerInterval = std::chrono::milliseconds(500);

constexpr std::string_view kStoppedBySignal = "Обработка остановлена по сигналу.";
// The exit status of a one-shot run that a signal ended with payment files
// still in In: a later run takes them.
constexpr int kStoppedWithFilesLeft = 3;

// How a cycle ends the run: nothing when the cycles go on, else the exit status.
std::optional<int> EndOfRun(const cycle::CycleResult& result, const ConsoleView& view,
                            std::ostream& err)
{
    if (result.error) {
        err << "Ошибка: " << result.error->Utf8() << '\n';
        return 1;
    }
    if (!view.Stopped())
        return std::nullopt;
    // A stop with a file taken is the failure notice of a move; one on an
    // empty In is the END setting.
    if (result.filesTaken > 0) {
        err << "Ошибка: обработка остановлена после сбоя\n";
        return 1;
    }
    return 0;
}

// Whether In still holds payment files: a signal ended the run before their turn.
bool PaymentFilesLeftIn(const std::filesystem::path& dirIn)
{
    const std::vector<std::filesystem::path> files =
        data::FolderListing(dirIn).WithExtension(".txt");
    return std::any_of(files.begin(), files.end(), [](const std::filesystem::path& file) {
        std::error_code ec;
        return std::filesystem::is_regular_file(file, ec);
    });
}

// Runs cycles until one takes nothing and leaves nothing waiting (with
// `once`, until one has run) or a signal comes, which ends the cycle in hand
// after its current file; 1 on a cycle error or when a protocol line was
// lost, kStoppedWithFilesLeft when a signal left payment files in In.
int RunCycles(cycle::ProcessingCycle& processing, ConsoleView& view, const StopSignals& signals,
              const std::filesystem::path& dirIn, bool once, std::ostream& out, std::ostream& err)
{
    processing.SetStopRequest(signals.Flag());
    bool linesLost = false;
    while (!signals.Received()) {
        const cycle::CycleResult result = processing.Run();
        view.Flush();
        if (const std::optional<int> status = EndOfRun(result, view, err))
            return *status;
        linesLost = linesLost || result.logLinesLost;
        // Another program's cycle on the folder: ours follows it. A cycle a
        // signal ended may have left In full.
        const bool waiting = result.folderBusy || result.filesWaiting > 0;
        if (!signals.Received() &&
            ((once && !result.folderBusy) || (result.filesTaken == 0 && !waiting)))
            return linesLost ? 1 : 0;
        if (result.filesTaken == 0)
            signals.Wait(-1, kWritingPause);
    }
    out << kStoppedBySignal << std::endl;
    if (linesLost)
        return 1;
    return PaymentFilesLeftIn(dirIn) ? kStoppedWithFilesLeft : 0;
}

// Runs cycles as the window's timer does, and at once when a file arrives in
// In, until SIGTERM, SIGINT or SIGHUP; the cycle in hand ends after its
// current file.
// A cycle takes the switches config.ini holds as it starts, so that a change
// made in a window's settings is followed without a restart.
int WatchCycles(cycle::ProcessingCycle& processing, ConsoleView& view, const StopSignals& signals,
                data::TDmod1& module, FolderNotices& notices, std::ostream& out, std::ostream& err)
{
    processing.SetStopRequest(signals.Flag());
    const std::filesystem::path& dirIn = module.Folders().DirIn;
    const FolderWatch watch(dirIn);
    out << "Обработка папки : " << dirIn.native() << std::endl;
    while (!signals.Received()) {
        notices.Remind(module.Folders());
        module.FollowSettings();
        const cycle::CycleResult result = processing.Run();
        view.Flush();
        if (const std::optional<int> status = EndOfRun(result, view, err))
            return *status;
        signals.Wait(watch.Descriptor(), kTimerInterval);
        watch.Drain();
    }
    out << kStoppedBySignal << std::endl;
    return 0;
}

} // namespace

int RunProcess(const CliOptions& options, const std::filesystem::path& programDir,
               std::ostream& out, std::ostream& err)
{
    // A signal asks for an end from the start on: one during start-up ends
    // the run before its first cycle.
    const StopSignals signals;
    const std::unique_ptr<kz::Clock> clock = MakeClock(options.now);
    StreamNotifier notifier(err);
    data::TDmod1 module(programDir, notifier, *clock);
    if (notifier.EndRequested())
        return 2;
    FolderNotices notices(module, *clock, err);
    notices.Tell(data::MappingNotices(module.Configured()));
    notices.Remind(module.Folders());
    // Nothing could be taken: the office has to mend the folder first.
    if (!options.watch && !data::FolderExists(module.Folders().DirIn))
        return 2;
    // A journal that reads the lines must see each as it comes.
    ConsoleView view(out, options.watch);
    cycle::ProcessingCycle processing(module, *clock, view);
    if (options.watch)
        return WatchCycles(processing, view, signals, module, notices, out, err);
    return RunCycles(processing, view, signals, module.Folders().DirIn, options.once, out, err);
}

} // namespace cli

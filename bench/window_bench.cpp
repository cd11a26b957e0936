// mt102_window_bench: a cycle of 10,000 generated files, 30 % of them faulty,
// through the main window (offscreen) against the same cycle through
// `mt102check process`, both measured in the same run, three times each.
//   mt102_window_bench PROGRAM_DIR MT102GEN WORK_DIR
#include "BenchSupport.h"
#include "StderrNotifier.h"
#include "app/ProcessingCycleRunner.h"
#include "data/TDmod1.h"
#include "kz/Clock.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;
using namespace bench;
using Seconds = std::chrono::duration<double>;

namespace {

const std::string kFiles = "10000";

// A copy of the delivered program folder with empty work folders, processing
// ending once In is empty, and the generated files of `corpus` in In.
void PrepareFolder(const std::string& program, const fs::path& corpus, const fs::path& folder)
{
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(program, folder, fs::copy_options::recursive);
    for (const char* work : {"In", "Out", "Error", "Log", "LogErr", "debug"})
        fs::remove_all(folder / work);
    for (const char* work : {"Out", "Error", "Log", "LogErr"})
        fs::create_directories(folder / work);
    std::ofstream(folder / "config.ini", std::ios::binary) << "[FILES]\r\nEND=1\r\n";
    fs::copy(corpus, folder / "In");
    Backdate(FilesIn(folder / "In"));
}

struct WindowRun {
    double cycleSeconds = 0; // within the cycles, the window's repaints included
    double wallSeconds = 0;  // from Start until processing went off
    int files = 0;
};

// The real cycle, timed.
class TimedCycle final : public gui::CycleRunner {
public:
    TimedCycle(std::unique_ptr<gui::CycleRunner> cycle, WindowRun& run)
        : m_cycle(std::move(cycle)), m_run(run)
    {
    }
    cycle::CycleResult Run() override
    {
        const auto start = std::chrono::steady_clock::now();
        cycle::CycleResult result = m_cycle->Run();
        m_run.cycleSeconds += Seconds(std::chrono::steady_clock::now() - start).count();
        m_run.files += result.filesTaken;
        return result;
    }
    void ResetCounters() override { m_cycle->ResetCounters(); }

private:
    std::unique_ptr<gui::CycleRunner> m_cycle;
    WindowRun& m_run;
};

WindowRun ProcessThroughWindow(const fs::path& folder)
{
    StderrNotifier notifier;
    const kz::SystemClock clock;
    data::TDmod1 module(folder.string() + "/", notifier, clock);
    WindowRun run;
    gui::TfrmMain window(
        module, notifier, clock, [&run](data::TDmod1& m, const kz::Clock& c, cycle::CycleView& v) {
            return std::make_unique<TimedCycle>(gui::MakeProcessingCycle(m, c, v), run);
        });
    window.show();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.Processing())
            loop.quit();
    });
    const auto start = std::chrono::steady_clock::now();
    window.findChild<QToolButton*>(QStringLiteral("sb_Start"))->click();
    poll.start(10);
    loop.exec();
    run.wallSeconds = Seconds(std::chrono::steady_clock::now() - start).count();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: mt102_window_bench PROGRAM_DIR MT102GEN WORK_DIR\n", stderr);
        return 2;
    }
    const std::string program = argv[1];
    const std::string mt102gen = argv[2];
    const fs::path work = argv[3];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const fs::path corpus = work / "corpus";
    Generate(mt102gen, corpus, {"--files", kFiles, "--entries", "20", "--faulty-percent", "30"});
    // Three runs each, in the order process, window, window, process,
    // process, window, and the best of each: the file system slows the runs
    // that follow many others, by as much as the window's own cost. The
    // first run of all, on a file system at rest, would favour its side, so
    // a run of process goes first unmeasured.
    std::size_t left = 0;
    const auto runProcess = [&](const char* name) {
        const fs::path folder = work / name;
        PrepareFolder(program, corpus, folder);
        const Outcome outcome = RunChild(
            {folder.string() + "/mt102check", "process", "--program-dir", folder.string()});
        left += FilesIn(folder / "In").size();
        fs::remove_all(folder);
        return outcome;
    };
    const auto runWindow = [&](const char* name) {
        const fs::path folder = work / name;
        PrepareFolder(program, corpus, folder);
        const WindowRun run = ProcessThroughWindow(folder);
        left += FilesIn(folder / "In").size();
        fs::remove_all(folder);
        return run;
    };
    std::vector<Outcome> processRuns;
    std::vector<WindowRun> windowRuns;
    runProcess("warm-up");
    for (const char order : std::string_view("PWWPPW")) {
        const std::string name = std::to_string(processRuns.size() + windowRuns.size());
        if (order == 'P')
            processRuns.push_back(runProcess(("console" + name).c_str()));
        else
            windowRuns.push_back(runWindow(("window" + name).c_str()));
    }
    const Outcome process =
        *std::min_element(processRuns.begin(), processRuns.end(),
                          [](const Outcome& a, const Outcome& b) { return a.seconds < b.seconds; });
    const WindowRun window = *std::min_element(
        windowRuns.begin(), windowRuns.end(),
        [](const WindowRun& a, const WindowRun& b) { return a.wallSeconds < b.wallSeconds; });
    std::printf("runs (s): process");
    for (const Outcome& run : processRuns)
        std::printf(" %.2f", run.seconds);
    std::printf("; window");
    for (const WindowRun& run : windowRuns)
        std::printf(" %.2f", run.wallSeconds);
    std::printf("\n");
    std::printf("window: %d files in %.2f s of cycles (%.2f s from Start to stop); "
                "mt102check process: %.2f s, exit %d; files left in In: %zu\n",
                window.files, window.cycleSeconds, window.wallSeconds, process.seconds,
                WEXITSTATUS(process.status), left);
    std::printf(
        "ratio window / process: %.2f in cycles; from Start to stop %.2f (target at most 1.2)\n",
        window.cycleSeconds / process.seconds, window.wallSeconds / process.seconds);
    fs::remove_all(work);
    return 0;
}

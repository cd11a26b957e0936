// mt102_window_memory_bench: the main window's resident memory after 10,000
// and after 100,000 files shown, fed as the processing cycle feeds it (about
// ten monitor lines a file, 30 % of them rejected) without reading any file,
// so that only what the window keeps grows.
//   mt102_window_memory_bench PROGRAM_DIR WORK_DIR
#include "StderrNotifier.h"
#include "data/TDmod1.h"
#include "kz/Clock.h"
#include "kz/Cp1251Text.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kFilesPerCycle = 200;

// Shows files as the processing cycle does until `target` have been shown,
// then stops processing.
class FeedCycle final : public gui::CycleRunner {
public:
    explicit FeedCycle(cycle::CycleView& view) : m_view(view) {}
    void SetTarget(int target) { m_target = target; }
    int Shown() const { return m_shown; }
    cycle::CycleResult Run() override
    {
        for (int i = 0; i < kFilesPerCycle && m_shown < m_target; ++i)
            ShowFile(++m_shown);
        if (m_shown >= m_target)
            m_view.StopProcessing();
        return {};
    }
    void ResetCounters() override {}

private:
    void ShowFile(int number)
    {
        static const std::string texts[] = {kz::Cp1251("Приём из файла:"),
                                            kz::Cp1251("Наименование предприятия: ТОО \"Пример\""),
                                            kz::Cp1251("Номер платежного поручения: 123"),
                                            kz::Cp1251("Тип : Пенсионные взносы (010)"),
                                            kz::Cp1251("Контрольная сумма : 123456"),
                                            kz::Cp1251("Дата платежа: 05.03.2026"),
                                            kz::Cp1251("Обнаружено ошибок: 3"),
                                            kz::Cp1251("Файл  ОТВЕРГНУТ "),
                                            kz::Cp1251("Файл  ПРИНЯТ"),
                                            kz::Cp1251("Чтение и обработка файла")};
        const bool rejected = number % 10 < 3;
        const std::string name = "PAY" + std::to_string(number) + ".txt";
        m_view.SetStatus(texts[9]);
        m_view.AddMonitorLine(texts[0], {});
        m_view.AddMonitorPath(name, {true});
        m_view.AppendToLastLine(" (WIN)");
        for (int line = 1; line <= 4 && !rejected; ++line)
            m_view.AddMonitorLine(texts[line], {});
        m_view.AddMonitorLine(texts[5], {});
        m_view.ShowCounter(cycle::FileCounter::Received, number);
        if (rejected) {
            m_view.AddMonitorLine(texts[6], {});
            m_view.AddMonitorLine(texts[7], {true, cycle::LineColor::Red});
            m_view.AddRejected(name, number, "/LogErr/" + name + "_1.err", 1);
        } else {
            m_view.AddAccepted(name);
            m_view.AddMonitorLine(texts[8], {true, cycle::LineColor::Green});
        }
        m_view.AddMonitorLine(" ", {});
        m_view.AddMonitorLine(" ", {});
    }

    cycle::CycleView& m_view;
    int m_target = 0;
    int m_shown = 0;
};

long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;) {
        if (key == "VmRSS:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    }
    return 0;
}

// Presses Start and waits until the feed has stopped processing.
void RunUntilStopped(gui::TfrmMain& window)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!window.Processing())
            loop.quit();
    });
    window.findChild<QToolButton*>(QStringLiteral("sb_Start"))->click();
    poll.start(10);
    loop.exec();
}

// The resident memory after 10,000 and after 100,000 files, in kB.
std::array<long, 2> Measure(const fs::path& folder)
{
    bench::StderrNotifier notifier;
    const kz::SystemClock clock;
    data::TDmod1 module(folder.string() + "/", notifier, clock);
    FeedCycle* feed = nullptr;
    gui::TfrmMain window(module, notifier, clock,
                         [&feed](data::TDmod1&, const kz::Clock&, cycle::CycleView& view) {
                             auto made = std::make_unique<FeedCycle>(view);
                             feed = made.get();
                             return made;
                         });
    window.SetCycleInterval(std::chrono::milliseconds(1));
    window.show();
    std::array<long, 2> kb{};
    const int targets[] = {10000, 100000};
    for (std::size_t i = 0; i < kb.size(); ++i) {
        feed->SetTarget(targets[i]);
        RunUntilStopped(window);
        kb[i] = ResidentKb();
        std::printf("window after %d files: %.1f MB resident\n", feed->Shown(), kb[i] / 1024.0);
    }
    return kb;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: mt102_window_memory_bench PROGRAM_DIR WORK_DIR\n", stderr);
        return 2;
    }
    const fs::path folder = fs::path(argv[2]) / "program";
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    fs::copy(argv[1], folder, fs::copy_options::recursive);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::array<long, 2> kb = Measure(folder);
    std::printf("ratio 100,000 / 10,000 files: %.2f (target at most 1.2)\n",
                static_cast<double>(kb[1]) / static_cast<double>(kb[0]));
    fs::remove_all(argv[2]);
    return 0;
}

// The main window over a scripted cycle: start and stop, CHECK, the cycle's
// errors and stops, the rejected-files list, the shortcuts, commands asked for
// during a cycle and the payment index update beside the window; and over the
// real processing cycle: files taken from In, END, a failed move.
#include "GuiTestSupport.h"
#include "Mt102Generator.h"
#include "app/ProcessingCycleRunner.h"
#include "data/CycleLock.h"
#include "data/DbfTable.h"
#include "data/TDmod1.h"
#include "dialogs/FolderEdit.h"
#include "dialogs/Tf_Directory.h"
#include "kz/Cp1251Text.h"
#include "kz/Error.h"
#include "reports/Tf_FindPayments.h"
#include "shell/TfrmMain.h"
#include "support/RecordingNotifier.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

using guitest::U;

namespace {

// Records what the window asks of the cycle; each run does `step`.
struct CycleScript {
    // Counts calls of Run.
    int runs = 0;
    // Counts calls of ResetCounters, which the window makes when CHECK is on.
    int resets = 0;
    // Set by RequestStop; a step can poll it to end early, as closeDuringACycleWaitsForItsEnd
    // does.
    bool stopRequested = false;
    // By default a run reports nothing and returns an empty result.
    std::function<cycle::CycleResult(cycle::CycleView&)> step = [](cycle::CycleView&) {
        return cycle::CycleResult{};
    };
};

class ScriptedCycle final : public gui::CycleRunner {
public:
    // Holds references only, so the script and the view must outlive the cycle.
    ScriptedCycle(CycleScript& script, cycle::CycleView& view) : m_script(script), m_view(view) {}
    cycle::CycleResult Run() override
    {
        ++m_script.runs;
        return m_script.step(m_view);
    }
    void ResetCounters() override { ++m_script.resets; }
    void RequestStop() override { m_script.stopRequested = true; }

private:
    CycleScript& m_script;
    cycle::CycleView& m_view;
};

// What the window shows in the tray, and the clicks it answers there.
struct TrayRecord {
    bool visible = false;
    QString tip;
    QStringList notices;
    std::function<void()> click;
    std::function<void()> noticeClick;
};

// Stands in for the desktop's tray, which the offscreen platform lacks.
class FakeTray final : public gui::TrayIcon {
public:
    explicit FakeTray(TrayRecord& record) : m_record(record) {}
    // Keeps the window's callbacks, so a test can click the icon or the notice by calling them.
    void Connect(std::function<void()> clicked, std::function<void()> noticeClicked) override
    {
        m_record.click = std::move(clicked);
        m_record.noticeClick = std::move(noticeClicked);
    }
    void SetVisible(bool visible) override { m_record.visible = visible; }
    void SetToolTip(const QString& tip) override { m_record.tip = tip; }
    void ShowNotice(const QString& title, const QString& text) override
    {
        // Each notice is stored as title and text joined by "|".
        m_record.notices << title + u'|' + text;
    }

private:
    TrayRecord& m_record;
};

// Closes each modal window as it comes up and notes its title, marked when
// it came up while `inCycle` was set.
class ModalWatch {
public:
    explicit ModalWatch(const bool& inCycle) : m_inCycle(inCycle)
    {
        // Polls every 5 ms. The marker shows whether the window came up while the step was still
        // running, so a test can tell a deferred command from one run inside the cycle.
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                seen << dialog->windowTitle() + (m_inCycle ? U(" (в цикле)") : QString());
                dialog->close();
            }
        });
        m_poll.start(5);
    }

    QStringList seen;

private:
    // A reference, so the flag is read at each poll; it must outlive the watch.
    const bool& m_inCycle;
    QTimer m_poll;
};

enum class Behind { Script, RealCycle };

// Cycles follow each other quickly in the tests.
constexpr std::chrono::milliseconds kCycleInterval{10};

// A program folder with the given config.ini, its data module and the main
// window over a script or the real processing cycle.
struct Window {
    // `program` is constructed first because it is declared first. config.ini is written before
    // the data module is made, since the module reads its folders from it.
    explicit Window(const QByteArray& config = {}, Behind behind = Behind::Script,
                    const QString& folderName = QStringLiteral("mt102"))
        : program(folderName)
    {
        if (!config.isEmpty())
            program.Write(QStringLiteral("config.ini"), config);
        // The generated payment files are dated 05.03.2026.
        if (behind == Behind::RealCycle)
            clock.Set(kz::LocalTime(2026, 12, 12, 10, 0, 0));
        // The directory is passed with its trailing "/", and the module keeps the notifier and
        // clock that the tests inspect and move.
        module = std::make_unique<data::TDmod1>(program.Dir(), notifier, clock);
        // The scripted factory ignores the module and clock it is given and runs `script` against
        // the window's view.
        gui::CycleFactory scripted = [this](data::TDmod1&, const kz::Clock&,
                                            cycle::CycleView& view) {
            return std::make_unique<ScriptedCycle>(script, view);
        };
        // Wrapping MakeProcessingCycle in CycleFactory gives both arms of the conditional one
        // type.
        main = std::make_unique<gui::TfrmMain>(
            *module, notifier, clock,
            behind == Behind::Script ? scripted : gui::CycleFactory(gui::MakeProcessingCycle));
        main->SetCycleInterval(kCycleInterval);
        main->show();
        main->activateWindow();
        // Keys and shortcuts below need an active window, so the constructor waits for activation.
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }
    template <class T> T* Child(const char* name) const
    {
        // Finds a child by its object name; it returns null when no child has that name.
        return main->findChild<T*>(QString::fromLatin1(name));
    }
    QToolButton* Start() const { return Child<QToolButton>("sb_Start"); }
    QTimer* Timer1() const { return Child<QTimer>("Timer1"); }
    QStringList Lines(const char* list) const
    {
        QStringList lines;
        for (int i = 0; i < Child<QListWidget>(list)->count(); ++i)
            lines << Child<QListWidget>(list)->item(i)->text();
        return lines;
    }
    // Returns empty bytes when no user log has been written, which the tests treat as "nothing
    // logged".
    QByteArray UserLog() const { return program.Read(QStringLiteral("Log/UserLog.log")); }

    guitest::ProgramFolder program;
    data::test::RecordingNotifier notifier;
    // The fixed time is the one in the timestamps of the expected user-log lines.
    kz::FixedClock clock{kz::LocalTime(2024, 3, 5, 10, 20, 30)};
    CycleScript script;
    std::unique_ptr<data::TDmod1> module;
    // Declared last, so the window is destroyed before the data module it uses.
    std::unique_ptr<gui::TfrmMain> main;
};

// A valid generated payment file (1251), or one with a single fault.
QByteArray PaymentFile(std::uint32_t seed, std::vector<mt102gen::Fault> faults = {})
{
    mt102gen::Options options;
    options.seed = seed;
    // Two entries per file, which is why the search finds two records for each file taken.
    options.entries = 2;
    options.faults = std::move(faults);
    return QByteArray::fromStdString(mt102gen::Generate(options).bytes);
}

// Puts a payment file into In, old enough not to count as still being written.
void Deliver(const Window& window, const QString& name, const QByteArray& bytes)
{
    const QString path = window.program.Path(QStringLiteral("In/") + name);
    window.program.Write(QStringLiteral("In/") + name, bytes);
    // Sets the file's modification time five seconds in the past.
    std::filesystem::last_write_time(path.toStdString(),
                                     std::filesystem::file_time_type::clock::now() -
                                         std::chrono::seconds(5));
}

// The monitor's lines, each as its colour ("k" black, "r" red, "g" green),
// "*" when bold, "|" and its text; an empty monitor has none.
QStringList MonitorLines(const Window& window)
{
    const std::pair<QColor, QString> colors[] = {{QColor(Qt::black), QStringLiteral("k")},
                                                 {QColor(Qt::red), QStringLiteral("r")},
                                                 {QColor(0, 128, 0), QStringLiteral("g")}};
    QStringList lines;
    const QTextDocument* document = window.Child<QPlainTextEdit>("Mon")->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.begin().atEnd())
            continue; // the one empty block of an empty document has no format
        // Only the first fragment's format is read, so a line is marked by how it begins.
        const QTextCharFormat format = block.begin().fragment().charFormat();
        QString mark = QStringLiteral("?");
        for (const auto& [color, letter] : colors)
            if (format.foreground().color() == color)
                mark = letter;
        if (format.fontWeight() == QFont::Bold)
            mark += u'*';
        lines << mark + u'|' + block.text();
    }
    return lines;
}

// `on` is the processing state and `pressed` is the button's checked state, checked separately
// because the menu and F5 change the first without the second.
void ExpectState(const Window& window, bool on, bool pressed)
{
    QCOMPARE(window.main->Processing(), on);
    // Glyph 1 is shown while processing runs, glyph 0 while it is off.
    QCOMPARE(window.main->StartGlyphIndex(), on ? 1 : 0);
    QCOMPARE(window.Start()->text(), on ? U("Идет\nпроверка") : U("Запустить\nпроверку"));
    QCOMPARE(window.main->StatusPanel(1), on ? U("Просмотр папки") : QString());
    QCOMPARE(window.Start()->isChecked(), pressed);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void firstStateAfterStartUp();
    void startAndStopFromTheButtonAndTheMenu();
    void startWithCheckOnClearsAndOffKeeps_data();
    void startWithCheckOnClearsAndOffKeeps();
    void cycleErrorIsShownOnceAndNoCycleRunsMeanwhile();
    void stopFromTheCycleReleasesTheButton();
    void closeDuringACycleWaitsForItsEnd();
    void doubleClickOpensTheReportKeptWithTheEntry();
    void doubleClickOnAnEmptyListOnlyWritesTheUserLog();
    void rejectedFileShowsATrayNoticeThatOpensItsReport_data();
    void rejectedFileShowsATrayNoticeThatOpensItsReport();
    void trayTipShowsTheCountersAndAClickRestoresTheWindow();
    void commandAskedForDuringACycleRunsOnceItEnds_data();
    void commandAskedForDuringACycleRunsOnceItEnds();
    void statisticsEditDuringACycleIsStoredOnceItEnds();
    void reportCommandsOpenTheirWindows();
    void indexUpdateRunsBesideTheWindowAndStopsWithIt();
    void indexUpdateEndIsToldAndAFailureLogged_data();
    void indexUpdateEndIsToldAndAFailureLogged();
    void filesInInAreProcessedThroughTheWindow();
    void searchFindsTheEntriesOfTheFilesTaken();
    void closingKeepsWhatAnotherProgramCounted();
    void cyrillicFoldersAndFilesShowAsNamed();
    void endStopsProcessingOnceInIsEmpty();
    void failedMoveShowsTheNoticeAndTheErrorOnce();
    void windowsFoldersShowMappedInBannerMonitorAndFolderDialog();
    void missingInIsABoxAtStartThenAMonitorLineADayLater();
};

void MainWindowTest::firstStateAfterStartUp()
{
    Window window;
    QCOMPARE(window.main->windowTitle(),
             U("Автоматизированная система \"Велар\" (АС ВЛР / KAZ-1048 / 123)"));
    // Separator rows hold 43 hyphens.
    const QString hyphens(43, u'-');
    QCOMPARE(window.Lines("lb_Res"),
             (QStringList{U("Поступившие файлы : 0"), hyphens, U("Прошедшие контроль : 0"),
                          U("Ошибочные файлы : 0"), hyphens}));
    QCOMPARE(window.Child<QLabel>("p_CaptionWork")->text(),
             U("Обработка папки : ") + window.program.Path(QStringLiteral("In")));
    QCOMPARE(window.main->StatusPanel(0), U("Статус:"));
    const auto* status = window.main->findChild<QLabel*>(QStringLiteral("panel0"));
    // The status panel must be at least as wide as its size hint, so its text is not cut.
    QVERIFY(status->width() >= status->sizeHint().width());
    ExpectState(window, false, false);
    // The default folders exist, so start-up sends no notice.
    QVERIFY(window.notifier.calls.empty());
}

// The button changes its own pressed state; the menu item and F5 leave it.
void MainWindowTest::startAndStopFromTheButtonAndTheMenu()
{
    Window window;
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    ExpectState(window, true, true);
    // F5 turns processing off but leaves the button pressed; the menu item then turns it on again
    // with the button still pressed.
    QTest::keyClick(window.main.get(), Qt::Key_F5);
    ExpectState(window, false, true);
    window.Child<QAction>("mnuWork")->trigger();
    ExpectState(window, true, true);
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    ExpectState(window, false, false);
}

void MainWindowTest::startWithCheckOnClearsAndOffKeeps_data()
{
    QTest::addColumn<bool>("check");
    QTest::newRow("CHECK on") << true;
    QTest::newRow("CHECK off") << false;
}

void MainWindowTest::startWithCheckOnClearsAndOffKeeps()
{
    QFETCH(bool, check);
    // CHECK lives in the [CLR] section; an empty config leaves it off.
    Window window(check ? "[CLR]\r\nCHECK=1\r\n" : "");
    // The view is filled as a previous cycle would have left it before processing starts.
    cycle::CycleView& view = window.main->Display();
    view.AddMonitorLine("pay.txt", {});
    view.AddAccepted("pay.txt");
    view.AddRejected("bad.txt", 1, "/nowhere/bad.txt_1.err", 1);
    view.ShowCounter(cycle::FileCounter::Received, 2);
    view.ShowCounter(cycle::FileCounter::Accepted, 1);
    view.ShowCounter(cycle::FileCounter::Rejected, 1);
    QTest::mouseClick(window.Start(), Qt::LeftButton);

    // Counters are reset only with CHECK on.
    QCOMPARE(window.script.resets, check ? 1 : 0);
    const QString hyphens(43, u'-');
    // After a reset the two middle rows come back padded to 43 characters, unlike the rows shown
    // at start-up.
    const QStringList cleared{U("Поступившие файлы : 0"), hyphens,
                              U("Прошедшие контроль : 0").leftJustified(43),
                              U("Ошибочные файлы : 0").leftJustified(43), hyphens};
    const QStringList kept{U("Поступившие файлы : 2"), hyphens, U("Прошедшие контроль : 1"),
                           U("Ошибочные файлы : 1"), hyphens};
    QCOMPARE(window.Lines("lb_Res"), check ? cleared : kept);
    QCOMPARE(window.Lines("LBOk"), check ? QStringList{} : QStringList{QStringLiteral("pay.txt")});
    QCOMPARE(window.Lines("LBError").size(), check ? 0 : 1);
    QCOMPARE(window.Child<QPlainTextEdit>("Mon")->toPlainText(),
             check ? QString() : QStringLiteral("pay.txt"));
}

// The message box stays open across several timer periods without a second
// cycle; once it is answered, cycles go on.
void MainWindowTest::cycleErrorIsShownOnceAndNoCycleRunsMeanwhile()
{
    Window window;
    // The step writes a red bold line and then returns an error for the window to show.
    window.script.step = [](cycle::CycleView& view) {
        view.AddMonitorLine(kz::Cp1251("Ошибка"), {true, cycle::LineColor::Red});
        return cycle::CycleResult{.error = kz::UserText("Не удалось скопировать файл x")};
    };
    guitest::MessageBoxAnswerer answerer;
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    // The error box is opened without blocking, so the event loop and Timer1 keep running while it
    // waits.
    QTRY_VERIFY_WITH_TIMEOUT(answerer.BoxOpen(), 5000);
    QCOMPARE(answerer.titles, QStringList{U("Приём SWIFT-файлов")});
    QCOMPARE(answerer.texts, QStringList{U("Не удалось скопировать файл x")});
    QCOMPARE(answerer.icons, QList{QMessageBox::Critical});
    // At least three timer ticks with the box open must pass without a second run.
    QSignalSpy ticks(window.Timer1(), &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 5000);
    QCOMPARE(window.script.runs, 1);
    QTextCharFormat format = window.Child<QPlainTextEdit>("Mon")
                                 ->document()
                                 ->lastBlock()
                                 .begin()
                                 .fragment()
                                 .charFormat();
    QCOMPARE(format.foreground().color(), QColor(Qt::red));
    QCOMPARE(format.fontWeight(), int(QFont::Bold));
    // Only after the box is answered may the next cycle run.
    answerer.AnswerOpenBox();
    QTRY_VERIFY_WITH_TIMEOUT(window.script.runs >= 2, 5000);
}

void MainWindowTest::stopFromTheCycleReleasesTheButton()
{
    Window window;
    window.script.step = [](cycle::CycleView& view) {
        // The step asks for a stop from inside the cycle; afterwards the button must be released
        // and the timer stopped.
        view.SetStatus(kz::Cp1251("Просмотр дириктории"));
        view.StopProcessing();
        return cycle::CycleResult{};
    };
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.script.runs, 1, 5000);
    ExpectState(window, false, false);
    QVERIFY(!window.Timer1()->isActive());
}

// The window system's close reaches the window through the cycle's repaints;
// the cycle, asked to stop, takes no further file, and the window closes once
// it returns, with processing off. Between cycles a close is at once.
void MainWindowTest::closeDuringACycleWaitsForItsEnd()
{
    Window window;
    bool openAtStop = false;
    window.script.step = [&window, &openAtStop](cycle::CycleView& view) {
        // The close is posted to the window's handle, so it is delivered only when the cycle's
        // repaints process events.
        QCoreApplication::postEvent(window.main->windowHandle(), new QCloseEvent);
        const QDeadlineTimer deadline(5000);
        // Keeps reporting files until the window has asked the cycle to stop, for at most 5 s.
        while (!window.script.stopRequested && !deadline.hasExpired())
            view.AddAccepted("a.txt"); // one more file taken
        // The window must still be visible when the stop is seen: the close waits for the cycle to
        // return.
        openAtStop = window.main->isVisible();
        cycle::CycleResult result;
        result.filesTaken = 2;
        return result;
    };
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.main->isVisible(), 5000);
    QVERIFY(window.script.stopRequested);
    QVERIFY(openAtStop);
    QCOMPARE(window.script.runs, 1);
    QVERIFY(!window.main->Processing());

    // Second part: with no cycle running, close succeeds at once and asks for no stop.
    window.script.stopRequested = false;
    window.main->show();
    QVERIFY(window.main->close());
    QVERIFY(!window.main->isVisible());
    QVERIFY(!window.script.stopRequested);
}

void MainWindowTest::doubleClickOpensTheReportKeptWithTheEntry()
{
    Window window;
    // The report is stored in 1251, and the viewer is expected to show it as Unicode text.
    window.program.Write(QStringLiteral("LogErr/old.err"), kz::Cp1251("Ошибка 32A-04\r\n").c_str());
    window.main->Display().AddRejected(
        "pay.txt", 3, window.program.Path(QStringLiteral("LogErr/old.err")).toStdString(), 1);
    auto* list = window.Child<QListWidget>("LBError");
    list->setCurrentRow(0);
    QString shown;
    // Fires inside the viewer's modal loop started by the double-click, reads its title and text,
    // then closes it.
    QTimer::singleShot(50, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        shown = dialog->windowTitle() + u'|' + dialog->findChild<QPlainTextEdit*>()->toPlainText();
        dialog->close();
    });
    // Double-clicks the centre of row 0, the entry selected above.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualItemRect(list->item(0)).center());
    QCOMPARE(shown, U("Просмотр ошибок|Ошибка 32A-04"));
    QVERIFY(window.UserLog().isEmpty());
}

void MainWindowTest::doubleClickOnAnEmptyListOnlyWritesTheUserLog()
{
    Window window;
    auto* list = window.Child<QListWidget>("LBError");
    // No row exists, so the double-click opens nothing and only writes two 1251 lines, stamped
    // with the fixed clock, to the user log.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton);
    QCOMPARE(window.UserLog(),
             QByteArray((kz::Cp1251("05.03.2024 ; 10:20:30 ; Вызов просмотра ошибок. \r\nОШИБКА: "
                                    "Не выбран ошибочный файл\r\n"))
                            .c_str()));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void MainWindowTest::rejectedFileShowsATrayNoticeThatOpensItsReport_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("on");
    // A missing TRAY key counts as on; TRAY=0 turns the tray off.
    QTest::newRow("TRAY missing") << QByteArray() << true;
    QTest::newRow("TRAY=0") << QByteArray("[FILES]\r\nTRAY=0\r\n") << false;
}

void MainWindowTest::rejectedFileShowsATrayNoticeThatOpensItsReport()
{
    QFETCH(QByteArray, config);
    QFETCH(bool, on);
    Window window(config);
    TrayRecord tray;
    // The window now reports to TrayRecord instead of the desktop tray.
    window.main->UseTray(std::make_unique<FakeTray>(tray));
    window.program.Write(QStringLiteral("LogErr/pay.txt_3.err"),
                         kz::Cp1251("Ошибка 32A-04\r\n").c_str());
    window.main->Display().AddRejected(
        "pay.txt", 3, window.program.Path(QStringLiteral("LogErr/pay.txt_3.err")).toStdString(), 2);
    QCOMPARE(tray.visible, on);
    if (!on) {
        QCOMPARE(tray.notices, QStringList{});
        return;
    }
    // The notice title is the window's program title, joined to its text by "|".
    QCOMPARE(tray.notices, QStringList{U("Приём SWIFT-файлов|Файл pay.txt отвергнут: ошибок 2")});
    QString shown;
    QTimer::singleShot(50, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        shown = dialog->windowTitle() + u'|' + dialog->findChild<QPlainTextEdit*>()->toPlainText();
        dialog->close();
    });
    // Clicking the notice opens the same report viewer as a double-click on the entry.
    tray.noticeClick();
    QCOMPARE(shown, U("Просмотр ошибок|Ошибка 32A-04"));
    QVERIFY(window.UserLog().isEmpty());
}

void MainWindowTest::trayTipShowsTheCountersAndAClickRestoresTheWindow()
{
    Window window;
    TrayRecord tray;
    window.main->UseTray(std::make_unique<FakeTray>(tray));
    window.script.step = [](cycle::CycleView& view) {
        view.ShowCounter(cycle::FileCounter::Received, 2);
        view.ShowCounter(cycle::FileCounter::Accepted, 1);
        view.ShowCounter(cycle::FileCounter::Rejected, 1);
        // The stop keeps it to a single run, so the tooltip shows these counters.
        view.StopProcessing();
        return cycle::CycleResult{};
    };
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    // The tip is the title plus the three counter lines, without the separator rows.
    QTRY_COMPARE_WITH_TIMEOUT(tray.tip,
                              U("Приём SWIFT-файлов\nПоступившие файлы : 2\n"
                                "Прошедшие контроль : 1\nОшибочные файлы : 1"),
                              5000);
    // Minimizing hides the window; the tray click must show it again, no longer minimized.
    window.main->showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(!window.main->isVisible(), 5000);
    tray.click();
    QVERIFY(window.main->isVisible());
    QVERIFY(!window.main->isMinimized());
}

void MainWindowTest::commandAskedForDuringACycleRunsOnceItEnds_data()
{
    QTest::addColumn<QString>("action"); // none: a click on the tray's notice
    QTest::addColumn<QString>("opened");
    QTest::newRow("tray notice") << QString() << U("Просмотр ошибок");
    QTest::newRow("folders") << QStringLiteral("mnuDirs") << U("Папки");
    QTest::newRow("settings") << QStringLiteral("mnuSettings") << U("Настройки");
}

// A modal window opened inside the cycle would hold the cycle, and the
// program folder's lock with it, until the clerk closes it.
void MainWindowTest::commandAskedForDuringACycleRunsOnceItEnds()
{
    QFETCH(QString, action);
    QFETCH(QString, opened);
    Window window;
    TrayRecord tray;
    window.main->UseTray(std::make_unique<FakeTray>(tray));
    window.program.Write(QStringLiteral("LogErr/pay.txt_3.err"), "x");
    const std::string report =
        window.program.Path(QStringLiteral("LogErr/pay.txt_3.err")).toStdString();
    bool inCycle = false;
    // The command is asked for while `inCycle` is set. If its window opened at once, ModalWatch
    // would record the title with the in-cycle marker, and the comparison below would fail.
    window.script.step = [&](cycle::CycleView& view) {
        inCycle = true;
        view.AddRejected("pay.txt", 3, report, 1);
        if (action.isEmpty())
            tray.noticeClick();
        else
            window.main->findChild<QAction*>(action)->trigger();
        view.StopProcessing();
        inCycle = false;
        return cycle::CycleResult{};
    };
    // Constructed before the click, so it is already polling when the cycle runs.
    const ModalWatch watch(inCycle);
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(watch.seen, QStringList{opened}, 5000);
    // Runs stays at 1, because the step stops processing.
    QCOMPARE(window.script.runs, 1);
    QVERIFY(window.UserLog().isEmpty());
}

// The grid's edit waits for the lock the window's own cycle holds: stored
// inside the cycle, it would wait in vain and be lost.
void MainWindowTest::statisticsEditDuringACycleIsStoredOnceItEnds()
{
    Window window;
    // Posts a row for the clock's day before the statistics window opens, so the grid has a row 0.
    data::DbfTable& statist = *window.module->Table(data::TableId::Statistic);
    statist.Append();
    statist.SetDate("DATE", window.clock.Today());
    statist.SetInteger("IN", 1);
    statist.Post();
    window.script.step = [&window](cycle::CycleView& view) {
        // The step holds the program folder's cycle lock, as the real cycle does, while it edits
        // column 3 of the open statistics grid.
        const data::CycleLock lock(window.program.Dir());
        QAbstractItemModel& grid =
            *QApplication::activeModalWidget()->findChild<QTableView*>()->model();
        grid.setData(grid.index(0, 3), 7);
        view.StopProcessing();
        return cycle::CycleResult{};
    };
    int shown = 0;
    // Runs inside the statistics window's modal loop. It starts processing, waits for the single
    // run to end, reads the edited cell and closes the window.
    QTimer::singleShot(0, [&] {
        window.Start()->click();
        QTRY_VERIFY_WITH_TIMEOUT(window.script.runs == 1 && !window.main->Processing(), 5000);
        shown = QApplication::activeModalWidget()
                    ->findChild<QTableView*>()
                    ->model()
                    ->index(0, 3)
                    .data()
                    .toInt();
        QApplication::activeModalWidget()->close();
    });
    // trigger() returns only after the timer above closes the statistics window.
    window.Child<QAction>("mnuStatistic")->trigger();
    QCOMPARE(shown, 7);
    QVERIFY(window.UserLog().isEmpty());
    // Reopens the table from disk with only the ERR field, so the check sees what was stored
    // rather than what the grid shows.
    data::DbfTable stored(window.program.Dir() + "CONFIG", "statist.dbf",
                          {{"ERR", data::FieldKind::Integer}});
    QCOMPARE(stored.AsInteger("ERR"), 7);
}

void MainWindowTest::reportCommandsOpenTheirWindows()
{
    Window window;
    const std::pair<std::function<void()>, const char*> commands[] = {
        {[&] { window.Child<QAction>("mnuLog")->trigger(); }, "Протокол работы"},
        {[&] { window.Child<QAction>("mnuStatistic")->trigger(); }, "Статистика по файлам"},
        {[&] { window.Child<QAction>("mnuErrorLog")->trigger(); }, "Статистика ошибок"},
        {[&] { window.Child<QAction>("mnuErrorFiles")->trigger(); }, "Протокол ошибок"},
        {[&] { window.Child<QAction>("mnuFindPayments")->trigger(); }, "Поиск платежей"},
        {[&] { QTest::keyClick(window.main.get(), Qt::Key_F, Qt::ControlModifier); },
         "Поиск платежей"}};
    // Each command, menu item or Ctrl+F, must open a modal window with the given title.
    for (const auto& [open, caption] : commands) {
        // The main window is reactivated each time, so the Ctrl+F shortcut reaches it after the
        // previous window closed.
        window.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.main.get()));
        QString shown;
        QTimer::singleShot(50, [&shown] {
            QWidget* dialog = QApplication::activeModalWidget();
            // A command that opens nothing yields an empty title and a failed comparison instead
            // of a null dereference.
            shown = dialog ? dialog->windowTitle() : QString();
            if (dialog)
                dialog->close();
        });
        open();
        QCOMPARE(shown, U(caption));
    }
    QVERIFY(window.UserLog().isEmpty());
}

// The update reports while the window goes on; closing the window stops it.
void MainWindowTest::indexUpdateRunsBesideTheWindowAndStopsWithIt()
{
    Window window;
    QCOMPARE(window.main->IndexStatus(), QString());
    std::atomic<bool> stopped{false};
    // The update function runs beside the window: it reports progress and then spins until `stop`
    // is set.
    window.main->StartIndexUpdate(
        [&stopped](const payments::ProgressCallback& progress, const std::atomic<bool>& stop) {
            progress({.done = 1, .total = 3});
            while (!stop)
                std::this_thread::yield();
            stopped = true;
            return cycle::IndexUpdateResult{};
        });
    QTRY_COMPARE_WITH_TIMEOUT(window.main->IndexStatus(), U("Обновление индекса: 1 из 3"), 5000);
    QVERIFY(window.Child<QLabel>("panelIndex")->isVisible());
    // Destroying the window must set `stop` and wait for the function to return, so `stopped` is
    // already true on the next line.
    window.main.reset();
    QVERIFY(stopped);
}

void MainWindowTest::indexUpdateEndIsToldAndAFailureLogged_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<QString>("told");
    QTest::addColumn<QStringList>("monitor");
    QTest::addColumn<QString>("logged");
    // On success the status shows the unreadable count, with no monitor line and no log. On
    // failure the exception text goes to the monitor in red bold and to the user log with the
    // fixed timestamp.
    QTest::newRow("done") << false << U("Индекс обновлён, не прочитано: 1") << QStringList()
                          << QString();
    QTest::newRow("damaged index")
        << true << U("Ошибка индекса платежей")
        << QStringList{U("r*|Индекс платежей не обновлён: Индекс платежей повреждён")}
        << U("05.03.2024 ; 10:20:30 ; Обновление индекса платежей. \r\nОШИБКА: "
             "Индекс платежей повреждён\r\n");
}

void MainWindowTest::indexUpdateEndIsToldAndAFailureLogged()
{
    QFETCH(bool, fails);
    QFETCH(QString, told);
    QFETCH(QStringList, monitor);
    QFETCH(QString, logged);
    Window window;
    window.main->StartIndexUpdate(
        [fails](const payments::ProgressCallback& progress, const std::atomic<bool>&) {
            // Full progress is reported before the function either throws or returns.
            progress({.done = 2, .total = 2});
            if (fails)
                throw kz::Error(kz::UserText("Индекс платежей повреждён"));
            return cycle::IndexUpdateResult{.added = 1, .unreadable = 1};
        });
    QTRY_COMPARE_WITH_TIMEOUT(window.main->IndexStatus(), told, 5000);
    QCOMPARE(MonitorLines(window), monitor);
    // The user log is 1251 and is converted before comparison.
    QCOMPARE(QString::fromStdString(kz::Utf8FromCp1251(window.UserLog().toStdString())), logged);
    // Neither outcome goes through the notifier.
    QVERIFY(window.notifier.calls.empty());
}

void MainWindowTest::filesInInAreProcessedThroughTheWindow()
{
    Window window({}, Behind::RealCycle);
    // The window is made smaller so the monitor must scroll; the check at the end expects it
    // scrolled to the bottom.
    window.main->resize(786, 400); // the monitor holds fewer lines than it is given
    Deliver(window, QStringLiteral("a.txt"), PaymentFile(1));
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    // b.txt is delivered only after a.txt is accepted, so the monitor order is fixed: a.txt first,
    // then b.txt.
    QTRY_COMPARE_WITH_TIMEOUT(window.Lines("LBOk").size(), 1, 5000);
    // One bad IIN gives the single error counted on the monitor.
    Deliver(window, QStringLiteral("b.txt"), PaymentFile(2, {mt102gen::Fault::BadIin}));
    QTRY_COMPARE_WITH_TIMEOUT(window.Lines("LBError").size(), 1, 5000);

    // Accepted files end with a green bold line and rejected files with a red bold one; each file
    // is followed by two " " lines.
    QCOMPARE(
        MonitorLines(window),
        (QStringList{U("k|Приём из файла:"), U("k*|a.txt  (обнаружена кодировка: WIN)"),
                     U("k|Наименование предприятия: ТОО \"ДАЛА СЕРВИС\""),
                     U("k|Номер платежного поручения: 1"), U("k|Тип : Пенcионные отчисления (010)"),
                     U("k|Контрольная сумма : 17704394"), U("k|Дата платежа: 05.03.2026"),
                     U("g*|Файл  ПРИНЯТ"), U("k| "), U("k| "), U("k|Приём из файла:"),
                     U("k*|b.txt  (обнаружена кодировка: WIN)"), U("k|Дата платежа: 05.03.2026"),
                     U("k|Обнаружено ошибок: 1"), U("r*|Файл  ОТВЕРГНУТ "), U("k| "), U("k| ")}));
    const QString hyphens(43, u'-');
    QCOMPARE(window.Lines("lb_Res"),
             (QStringList{U("Поступившие файлы : 2"), hyphens, U("Прошедшие контроль : 1"),
                          U("Ошибочные файлы : 1"), hyphens}));
    QCOMPARE(window.Lines("LBOk"), QStringList{QStringLiteral("a.txt")});
    QCOMPARE(window.Lines("LBError"), QStringList{QStringLiteral("b.txt:1")});
    // The report lies in LogErr under a folder named after the clock's day, and its path is kept
    // as UTF-8 bytes.
    QCOMPARE(window.Child<QListWidget>("LBError")->item(0)->data(Qt::UserRole).toByteArray(),
             window.program.Path(QStringLiteral("LogErr/12.12.2026/b.txt_1.err")).toUtf8());
    const QScrollBar* scroll = window.Child<QPlainTextEdit>("Mon")->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    QCOMPARE(scroll->value(), scroll->maximum());
    // Processing is still on, because no END was configured.
    QVERIFY(window.main->Processing());
    QCOMPARE(window.main->StatusPanel(1), U("Просмотр дириктории"));
    // a.txt went to Out, b.txt to Error's day folder, and In is empty.
    QVERIFY(QFile::exists(window.program.Path(QStringLiteral("Out/a.txt"))));
    QVERIFY(QFile::exists(window.program.Path(QStringLiteral("Error/12.12.2026/b.txt"))));
    QCOMPARE(QDir(window.program.Path(QStringLiteral("In"))).entryList(QDir::Files), {});
}

// The files the window took are in the index its search reads, accepted and
// rejected alike.
void MainWindowTest::searchFindsTheEntriesOfTheFilesTaken()
{
    Window window({}, Behind::RealCycle);
    Deliver(window, QStringLiteral("a.txt"), PaymentFile(1));
    Deliver(window, QStringLiteral("b.txt"), PaymentFile(2, {mt102gen::Fault::BadIin}));
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    // Waits until both files are taken, then stops processing so the search window opens between
    // cycles.
    QTRY_COMPARE_WITH_TIMEOUT(window.Lines("LBOk").size() + window.Lines("LBError").size(), 2,
                              5000);
    QTest::mouseClick(window.Start(), Qt::LeftButton);

    QStringList found;
    QTimer::singleShot(50, [&found] {
        // The search window is driven directly: it runs the search, takes the count from the
        // status text up to its first comma, and takes columns 1 and 2 of every row.
        auto* search = qobject_cast<gui::Tf_FindPayments*>(QApplication::activeModalWidget());
        QVERIFY(search);
        search->findChild<QLineEdit*>(QStringLiteral("ed_Sender"))->setText(U("дала"));
        search->FindPayments();
        found << search->StatusText().section(u',', 0, 0);
        for (int row = 0; row < search->Grid()->model()->rowCount(); ++row)
            found << search->Grid()->model()->index(row, 1).data().toString() + u' ' +
                         search->Grid()->model()->index(row, 2).data().toString();
        search->close();
    });
    QTest::keyClick(window.main.get(), Qt::Key_F, Qt::ControlModifier);
    // Sorted, because the grid's row order is not checked. Two entries per file give four records.
    std::sort(found.begin(), found.end());
    QCOMPARE(found, (QStringList{U("a.txt Принят"), U("a.txt Принят"), U("b.txt Отвергнут"),
                                 U("b.txt Отвергнут"), U("Найдено записей: 4")}));
}

// The service takes files on the same folder while the window is open; the
// window closing afterwards leaves every row and count it wrote.
void MainWindowTest::closingKeepsWhatAnotherProgramCounted()
{
    Window window({}, Behind::RealCycle);
    // a.txt is rejected by the window's own cycle, and processing is then stopped.
    Deliver(window, QStringLiteral("a.txt"), PaymentFile(1, {mt102gen::Fault::BadIin}));
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.Lines("LBError").size(), 1, 5000);
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    QVERIFY(!window.main->Processing());

    Deliver(window, QStringLiteral("b.txt"), PaymentFile(2, {mt102gen::Fault::BadIin}));
    Deliver(window, QStringLiteral("c.txt"), PaymentFile(3, {mt102gen::Fault::BadBic}));
    QProcess other;
    // The command-line program processes b.txt and c.txt in the same program folder, with a fixed
    // "now" and the window still open.
    other.start(QStringLiteral(MT102CHECK),
                {QStringLiteral("process"), QStringLiteral("--now"),
                 QStringLiteral("2026-12-12T10:00:00"), QStringLiteral("--program-dir"),
                 QString::fromStdString(window.program.Dir())});
    QVERIFY(other.waitForFinished(60000));
    QCOMPARE(other.exitCode(), 0);
    int errors = 1; // a.txt's
    const QString errorsLine = U("Обнаружено ошибок: ");
    // Adds the error counts the other program prints to the one error of a.txt.
    for (const QString& line : QString::fromUtf8(other.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(errorsLine))
            errors += line.mid(errorsLine.size()).toInt();
    // The window goes first, then the data module, so anything they write on closing lands before
    // the tables are read.
    window.main.reset();
    window.module.reset();

    const std::string config = window.program.Dir() + "CONFIG";
    data::DbfTable statist(config, "statist.dbf",
                           {{"IN", data::FieldKind::Integer}, {"ERR", data::FieldKind::Integer}});
    // One statistic row for the day, counting all three files, each rejected.
    QCOMPARE(statist.RecordCount(), 1);
    QCOMPARE(statist.AsInteger("IN"), 3);
    QCOMPARE(statist.AsInteger("ERR"), 3);
    data::DbfTable errlog(config, "errlog.dbf", {{"ERRCOUNT", data::FieldKind::Integer}});
    QVERIFY(errlog.RecordCount() >= 2); // the other program added a code of its own
    int counted = 0;
    // The ERRCOUNT values summed over all rows must equal the errors both programs reported.
    for (bool row = errlog.First(); row; row = errlog.Next())
        counted += errlog.AsInteger("ERRCOUNT");
    QCOMPARE(counted, errors);
}

// A program folder named in Cyrillic and Kazakh letters and files with
// Cyrillic names: the banner, the lists and the report behind a rejected
// file name them as the system does.
void MainWindowTest::cyrillicFoldersAndFilesShowAsNamed()
{
    // The folder's name holds Cyrillic and Kazakh letters.
    Window window({}, Behind::RealCycle, U("Платежи Қазақстан"));
    QVERIFY(window.program.Path(QString()).contains(U("Платежи Қазақстан")));
    QCOMPARE(window.Child<QLabel>("p_CaptionWork")->text(),
             U("Обработка папки : ") + window.program.Path(QStringLiteral("In")));
    Deliver(window, U("платёж.txt"), PaymentFile(1));
    Deliver(window, U("ошибка.txt"), PaymentFile(2, {mt102gen::Fault::BadIin}));
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.Lines("LBOk").size() + window.Lines("LBError").size(), 2,
                              5000);
    QCOMPARE(window.Lines("LBOk"), QStringList{U("платёж.txt")});
    QCOMPARE(window.Lines("LBError"), QStringList{U("ошибка.txt:1")});
    QVERIFY(MonitorLines(window).contains(U("k*|платёж.txt  (обнаружена кодировка: WIN)")));

    auto* list = window.Child<QListWidget>("LBError");
    list->setCurrentRow(0);
    QString shown;
    // Fires inside the report viewer and takes the report's second line, which names the file
    // taken.
    QTimer::singleShot(0, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        shown = dialog->findChild<QPlainTextEdit*>()->toPlainText().section(u'\n', 1, 1);
        dialog->close();
    });
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualItemRect(list->item(0)).center());
    // The report is 1251: Kazakh letters stand on their KZ-1048 bytes, which
    // 1251 shows as Ќ and ќ.
    QCOMPARE(shown,
             U("Имя принимаемого файла - ") +
                 window.program.Path(U("In/ошибка.txt")).replace(u'Қ', u'Ќ').replace(u'қ', u'ќ'));
}

void MainWindowTest::endStopsProcessingOnceInIsEmpty()
{
    // END in [FILES] ends processing once In is empty.
    Window window("[FILES]\r\nEND=1\r\n", Behind::RealCycle);
    Deliver(window, QStringLiteral("a.txt"), PaymentFile(1));
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.main->Processing(), 5000);
    QCOMPARE(window.Lines("LBOk"), QStringList{QStringLiteral("a.txt")});
    ExpectState(window, false, false);
    // Ten lines are the eight of one accepted file plus its two " " lines.
    QCOMPARE(MonitorLines(window).size(), 10);
}

// Out lies below a file, so the accepted file cannot be moved: processing
// stops with the notice on the monitor, the error is shown once and written
// to the user log, and the file stays in In.
void MainWindowTest::failedMoveShowsTheNoticeAndTheErrorOnce()
{
    Window window({}, Behind::RealCycle);
    // "blocker" is a file, so no folder can be made under it and moving to Out fails.
    window.program.Write(QStringLiteral("blocker"), "x");
    // The data module's folders are changed in place, after the window has started.
    window.module->Folders().DirOut =
        window.program.Path(QStringLiteral("blocker/Out")).toStdString();
    Deliver(window, QStringLiteral("a.txt"), PaymentFile(1));
    guitest::MessageBoxAnswerer answerer;
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(answerer.BoxOpen(), 5000);
    // While the error box is open the timer is stopped.
    QVERIFY(!window.Timer1()->isActive());
    answerer.AnswerOpenBox();

    const QString message = U("Не удалось скопировать файл ") +
                            window.program.Path(QStringLiteral("blocker/Out/a.txt"));
    QCOMPARE(answerer.texts, QStringList{message});
    QCOMPARE(answerer.icons, QList{QMessageBox::Critical});
    ExpectState(window, false, false);
    // The monitor must end with four red bold lines.
    QCOMPARE(MonitorLines(window).mid(MonitorLines(window).size() - 4),
             (QStringList{U("r*| "), U("r*|В процессе работы программы произошла ошибка. "),
                          U("r*|Рекомендуем перезапустить программу. "), U("r*| ")}));
    // The user log entry ends with " ; " and the same message as the box.
    QVERIFY(QString::fromUtf8(kz::Utf8FromCp1251(window.UserLog().toStdString()))
                .endsWith(U(" ; ") + message + QStringLiteral("\r\n")));
    // The file that could not be moved must remain in In.
    QCOMPARE(QDir(window.program.Path(QStringLiteral("In"))).entryList(QDir::Files),
             QStringList{QStringLiteral("a.txt")});
}

// A config.ini brought over from Windows: the program folder's own folders are
// used, told once in the monitor, shown in the banner and the folder dialog,
// whose OK stores them as this computer writes them.
void MainWindowTest::windowsFoldersShowMappedInBannerMonitorAndFolderDialog()
{
    // config.ini in 1251 with a comment line, and In and Error given as paths with Windows drive
    // letters.
    const Window window(
        QByteArray::fromStdString(kz::Cp1251("; Приём\r\n[Directories]\r\nIn=C:\\SWIFT\\IN\\\r\n"
                                             "Error=D:\\Arhiv\\error\\\r\n")));
    const QString in = window.program.Path(QStringLiteral("In"));
    const QString error = window.program.Path(QStringLiteral("Error"));
    QCOMPARE(window.Child<QLabel>("p_CaptionWork")->text(), U("Обработка папки : ") + in);
    // Each mapped key is told once, as a black bold line naming the key and the folder used.
    QCOMPARE(MonitorLines(window).filter(U("записана для Windows")),
             (QStringList{U("k*|Папка «C:\\SWIFT\\IN\\» (config.ini, [Directories] In) "
                            "записана для Windows: используется папка программы «") +
                              in + U("»"),
                          U("k*|Папка «D:\\Arhiv\\error\\» (config.ini, [Directories] Error) "
                            "записана для Windows: используется папка программы «") +
                              error + U("»")}));
    // Mapped folders raise no notice.
    QVERIFY(window.notifier.calls.empty());

    // The dialog is opened over the module's folders, which already hold the program folder's own
    // In and Error.
    gui::Tf_Directory dialog(window.module->Folders());
    dialog.open();
    QCOMPARE(dialog.edtDirIn()->text(), in);
    QCOMPARE(dialog.edtDirError()->text(), error);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    const std::string root = window.module->Folders().ProgramDir;
    // OK rewrites config.ini in 1251. It keeps the comment line and the existing keys in place,
    // then appends Out, Log and Upd.
    QCOMPARE(window.program.Read(QStringLiteral("config.ini")).toStdString(),
             kz::Cp1251("; Приём\r\n[Directories]\r\nIn=" + root + "In\r\nError=" + root +
                        "Error\r\nOut=" + root + "Out\r\nLog=" + root + "Log\r\nUpd=" + root +
                        "Upd\r\n"));
}

// The clerk learns at start; while processing runs, the monitor tells again
// once a day.
void MainWindowTest::missingInIsABoxAtStartThenAMonitorLineADayLater()
{
    // In names a folder that does not exist; the notifier gets exactly one error at construction.
    Window window("[Directories]\r\nIn=E:\\Bank\\VHOD\\\r\n");
    const QString told = U("Папка входящих файлов «E:\\Bank\\VHOD\\» не найдена (config.ini, "
                           "[Directories] In). Укажите её в Сервис → Папки...");
    QVERIFY(window.notifier.calls == std::vector<std::string>{"error: " + told.toStdString()});
    QCOMPARE(window.Child<QLabel>("p_CaptionWork")->text(),
             U("Обработка папки : E:\\Bank\\VHOD\\"));
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    // On the same day, two or more cycles add no monitor line about it.
    QTRY_VERIFY_WITH_TIMEOUT(window.script.runs >= 2, 5000);
    QVERIFY(MonitorLines(window).filter(told).isEmpty());
    // One day later, after two more runs, the monitor holds exactly one such red bold line, and
    // the notifier still holds its single call.
    window.clock.Set(kz::LocalTime(2024, 3, 6, 10, 20, 30));
    const int runs = window.script.runs;
    QTRY_VERIFY_WITH_TIMEOUT(window.script.runs >= runs + 2, 5000);
    QCOMPARE(MonitorLines(window).filter(told), QStringList{U("r*|") + told});
    QCOMPARE(window.notifier.calls.size(), 1u);
    // The user log holds the same text, with "->" in place of the arrow.
    QVERIFY(QString::fromStdString(kz::Utf8FromCp1251(window.UserLog().toStdString()))
                .endsWith(QString(told).replace(U("→"), U("->")) + U("\r\n")));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

// The main window over a scripted cycle: start and stop, CHECK, the cycle's
// errors and stops, the rejected-files list and the shortcuts.
#include "GuiTestSupport.h"
#include "data/TDmod1.h"
#include "kz/Cp1251Text.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

using guitest::U;

namespace {

// Records what the window asks of the cycle; each run does `step`.
struct CycleScript {
    int runs = 0;
    int resets = 0;
    std::function<cycle::CycleResult(cycle::CycleView&)> step = [](cycle::CycleView&) {
        return cycle::CycleResult{};
    };
};

class ScriptedCycle final : public gui::CycleRunner {
public:
    ScriptedCycle(CycleScript& script, cycle::CycleView& view) : m_script(script), m_view(view) {}
    cycle::CycleResult Run() override
    {
        ++m_script.runs;
        return m_script.step(m_view);
    }
    void ResetCounters() override { ++m_script.resets; }

private:
    CycleScript& m_script;
    cycle::CycleView& m_view;
};

class RecordingNotifier final : public data::UserNotifier {
public:
    void ShowMessage(const std::string& text) override { shown.push_back(text); }
    void ShowError(const std::string& text) override { shown.push_back(text); }
    void RequestEnd() override {}
    std::vector<std::string> shown;
};

// A program folder, its data module and the main window over a script.
struct Window {
    explicit Window(bool check = false)
    {
        if (check)
            program.Write(QStringLiteral("config.ini"), "[CLR]\r\nCHECK=1\r\n");
        module = std::make_unique<data::TDmod1>(program.Dir(), notifier, clock);
        main = std::make_unique<gui::TfrmMain>(
            *module, notifier, clock,
            [this](data::TDmod1&, const kz::Clock&, cycle::CycleView& view) {
                return std::make_unique<ScriptedCycle>(script, view);
            });
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
    }
    template <class T> T* Child(const char* name) const
    {
        return main->findChild<T*>(QString::fromLatin1(name));
    }
    QToolButton* Start() const { return Child<QToolButton>("sb_Start"); }
    QStringList Lines(const char* list) const
    {
        QStringList lines;
        for (int i = 0; i < Child<QListWidget>(list)->count(); ++i)
            lines << Child<QListWidget>(list)->item(i)->text();
        return lines;
    }
    QByteArray UserLog() const { return program.Read(QStringLiteral("Log/UserLog.log")); }

    guitest::ProgramFolder program;
    RecordingNotifier notifier;
    kz::FixedClock clock{kz::LocalTime(2024, 3, 5, 10, 20, 30)};
    CycleScript script;
    std::unique_ptr<data::TDmod1> module;
    std::unique_ptr<gui::TfrmMain> main;
};

void ExpectState(const Window& window, bool on, bool pressed)
{
    QCOMPARE(window.main->Processing(), on);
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
    void doubleClickOpensTheReportKeptWithTheEntry();
    void doubleClickOnAnEmptyListOnlyWritesTheUserLog();
    void reportCommandsOpenTheirWindows();
};

void MainWindowTest::firstStateAfterStartUp()
{
    Window window;
    QCOMPARE(window.main->windowTitle(),
             U("Автоматизированная система \"Велар\" (АС ВЛР / KAZ-1048 / 123)"));
    const QString hyphens(43, u'-');
    QCOMPARE(window.Lines("lb_Res"),
             (QStringList{U("Поступившие файлы : 0"), hyphens, U("Прошедшие контроль : 0"),
                          U("Ошибочные файлы : 0"), hyphens}));
    QCOMPARE(window.Child<QLabel>("p_CaptionWork")->text(),
             U("Обработка папки : ") + window.program.Path(QStringLiteral("In")));
    QCOMPARE(window.main->StatusPanel(0), U("Статус:"));
    ExpectState(window, false, false);
    QVERIFY(window.notifier.shown.empty());
}

// The button changes its own pressed state; the menu item and F5 leave it.
void MainWindowTest::startAndStopFromTheButtonAndTheMenu()
{
    Window window;
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    ExpectState(window, true, true);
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
    Window window(check);
    gui::TfrmMain& view = *window.main;
    view.AddMonitorLine("pay.txt", {});
    view.AddAccepted("pay.txt");
    view.AddRejected("bad.txt:1", "/nowhere/bad.txt_1.err");
    view.ShowCounter(0, 2);
    view.ShowCounter(1, 1);
    view.ShowCounter(2, 1);
    QTest::mouseClick(window.Start(), Qt::LeftButton);

    QCOMPARE(window.script.resets, check ? 1 : 0);
    const QString hyphens(43, u'-');
    const QStringList cleared{U("Поступившие файлы : 0"), hyphens,
                              U("Прошедшие контроль : 0").leftJustified(43),
                              U("Ошибочные файлы : 0").leftJustified(43), hyphens};
    const QStringList kept{U("Поступившие файлы : 2"), hyphens, U("Прошедшие контроль : 1"),
                           U("Ошибочные файлы : 1"), hyphens};
    QCOMPARE(window.Lines("lb_Res"), check ? cleared : kept);
    QCOMPARE(window.Lines("LBOk"), check ? QStringList{} : QStringList{QStringLiteral("pay.txt")});
    QCOMPARE(window.Lines("LBError").size(), check ? 0 : 1);
    QCOMPARE(window.Child<QTextEdit>("Mon")->toPlainText(),
             check ? QString() : QStringLiteral("pay.txt"));
}

// The message box stays open across several timer periods without a second
// cycle; after it closes the timer is still off, as the cycle stopped it.
void MainWindowTest::cycleErrorIsShownOnceAndNoCycleRunsMeanwhile()
{
    Window window;
    window.script.step = [](cycle::CycleView& view) {
        view.AddMonitorLine(kz::Cp1251("Ошибка"), {true, cycle::LineColor::Red});
        return cycle::CycleResult{.error = kz::Cp1251("Не удалось скопировать файл x")};
    };
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.script.runs, 1, 2000);
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    QCOMPARE(box->windowTitle(), U("Приём SWIFT-файлов"));
    QCOMPARE(box->text(), U("Не удалось скопировать файл x"));
    QTest::qWait(1300);
    QCOMPARE(window.script.runs, 1);
    QTextCharFormat format =
        window.Child<QTextEdit>("Mon")->document()->lastBlock().begin().fragment().charFormat();
    QCOMPARE(format.foreground().color(), QColor(Qt::red));
    QCOMPARE(format.fontWeight(), int(QFont::Bold));
    box->button(QMessageBox::Ok)->click();
    QTest::qWait(700);
    QCOMPARE(window.script.runs, 2);
}

void MainWindowTest::stopFromTheCycleReleasesTheButton()
{
    Window window;
    window.script.step = [](cycle::CycleView& view) {
        view.SetStatus(kz::Cp1251("Просмотр дириктории"));
        view.StopProcessing();
        return cycle::CycleResult{};
    };
    QTest::mouseClick(window.Start(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(window.script.runs, 1, 2000);
    ExpectState(window, false, false);
    QTest::qWait(700);
    QCOMPARE(window.script.runs, 1);
}

void MainWindowTest::doubleClickOpensTheReportKeptWithTheEntry()
{
    Window window;
    window.program.Write(QStringLiteral("LogErr/old.err"), kz::Cp1251("Ошибка 32A-04\r\n").c_str());
    window.main->AddRejected("pay.txt:3",
                             window.program.Path(QStringLiteral("LogErr/old.err")).toStdString());
    auto* list = window.Child<QListWidget>("LBError");
    list->setCurrentRow(0);
    QString shown;
    QTimer::singleShot(50, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        shown = dialog->windowTitle() + u'|' + dialog->findChild<QPlainTextEdit*>()->toPlainText();
        dialog->close();
    });
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualItemRect(list->item(0)).center());
    QCOMPARE(shown, U("Просмотр ошибок|Ошибка 32A-04"));
    QVERIFY(window.UserLog().isEmpty());
}

void MainWindowTest::doubleClickOnAnEmptyListOnlyWritesTheUserLog()
{
    Window window;
    auto* list = window.Child<QListWidget>("LBError");
    QTest::mouseDClick(list->viewport(), Qt::LeftButton);
    QCOMPARE(window.UserLog(),
             QByteArray((kz::Cp1251("05.03.2024 ; 10:20:30 ; Вызов просмотра ошибок. \r\nОШИБКА: "
                                    "Не выбран ошибочный файл\r\n"))
                            .c_str()));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void MainWindowTest::reportCommandsOpenTheirWindows()
{
    Window window;
    const std::pair<const char*, const char*> commands[] = {
        {"mnuLog", "Протокол работы"},
        {"mnuStatistic", "Статистика по файлам"},
        {"mnuErrorLog", "Статистика ошибок"},
        {"mnuErrorFiles", "Протокол ошибок"}};
    for (const auto& [action, caption] : commands) {
        QString shown;
        QTimer::singleShot(50, [&shown] {
            QWidget* dialog = QApplication::activeModalWidget();
            shown = dialog ? dialog->windowTitle() : QString();
            if (dialog)
                dialog->close();
        });
        window.Child<QAction>(action)->trigger();
        QCOMPARE(shown, U(caption));
    }
    QVERIFY(window.UserLog().isEmpty());
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

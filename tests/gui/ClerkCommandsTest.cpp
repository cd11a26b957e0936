// The clerk's commands over a program folder. Сервис → «Настройки...»: OK
// writes exactly the switches changed and the window uses them from then on;
// Esc and Отмена change nothing; F1 opens the dialog's help topic.
// «Вернуть в обработку» on a rejected file: confirmed, the file goes back to
// In; a file no longer there is refused.
#include "GuiTestSupport.h"
#include "data/TDmod1.h"
#include "dialogs/HelpWindow.h"
#include "dialogs/Tf_Settings.h"
#include "reports/Tf_ErrorFiles.h"
#include "shell/TfrmMain.h"
#include "support/RecordingNotifier.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

using guitest::U;

namespace {

// A cycle that processes nothing, so the main window can run without touching files; Run returns a
// default CycleResult.
class IdleCycle final : public gui::CycleRunner {
public:
    cycle::CycleResult Run() override { return {}; }
    void ResetCounters() override {}
};

// Holds a comment, a blank line, a foreign section with spaces around its key and value, and a
// [FILES] section. The OK test expects all of these kept byte for byte, with DEBUG changed in
// place, Field70 added after the last [CLR] key and before the blank line, and END changed under
// [FILES].
const QByteArray kConfig = "; office settings\r\n"
                           "[CLR]\r\n"
                           "CHECK=0\r\n"
                           "DEBUG=0\r\n"
                           "\r\n"
                           "[Other]\r\n"
                           "x = 1 \r\n"
                           "[FILES]\r\n"
                           "END=0\r\n";

// Members are destroyed in reverse order, so main and module go first while program, notifier and
// clock still exist.
struct Window {
    Window()
    {
        program.Write(QStringLiteral("config.ini"), kConfig);
        // The module reads config.ini as it is constructed, so the file is written before it.
        module = std::make_unique<data::TDmod1>(program.Dir(), notifier, clock);
        main = std::make_unique<gui::TfrmMain>(
            *module, notifier, clock, [](data::TDmod1&, const kz::Clock&, cycle::CycleView&) {
                return std::make_unique<IdleCycle>();
            });
        main->show();
    }
    // Opens the dialog from the menu and does `act` on it while it is up.
    void EditSettings(const std::function<void(gui::Tf_Settings&)>& act)
    {
        bool acted = false;
        // trigger() below does not return while the modal dialog is up, so the action is queued to
        // run inside the dialog's own event loop. A failing QVERIFY there returns only from the
        // lambda, so acted records whether act ran to its end.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<gui::Tf_Settings*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            act(*dialog);
            acted = true;
        });
        main->findChild<QAction*>(QStringLiteral("mnuSettings"))->trigger();
        QVERIFY(acted);
    }
    QByteArray Config() const { return program.Read(QStringLiteral("config.ini")); }

    guitest::ProgramFolder program;
    data::test::RecordingNotifier notifier;
    kz::FixedClock clock{kz::LocalTime(2024, 3, 5, 10, 20, 30)};
    std::unique_ptr<data::TDmod1> module;
    std::unique_ptr<gui::TfrmMain> main;
};

// Looks a control up by its object name and returns null when the dialog has no such control.
template <class T> T* Control(gui::Tf_Settings& dialog, const char* key)
{
    return dialog.findChild<T*>(QString::fromLatin1(key));
}

} // namespace

class ClerkCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void okWritesOnlyTheSwitchesChanged();
    void escAndCancelChangeNothing_data();
    void escAndCancelChangeNothing();
    void f1OpensTheSettingsTopic();
    void rejectedFileGoesBackToInOnceConfirmed();
    void fileMovedUnderAnotherNameGoesBackFromTheList();
    void browserOffersTheReturnOnAReportOnly();
};

void ClerkCommandsTest::okWritesOnlyTheSwitchesChanged()
{
    Window window;
    window.EditSettings([](gui::Tf_Settings& dialog) {
        // Every row whole, also where the screen is small.
        QVERIFY(dialog.height() >= dialog.minimumSizeHint().height());
        // IDN_CRC_ONLY is absent from kConfig yet shown checked, and Field70 starts at index 2, so
        // keys that are not set show their defaults.
        QVERIFY(Control<QCheckBox>(dialog, "IDN_CRC_ONLY")->isChecked());
        QCOMPARE(Control<QComboBox>(dialog, "Field70")->currentIndex(), 2);
        Control<QCheckBox>(dialog, "DEBUG")->click();
        Control<QCheckBox>(dialog, "END")->click();
        Control<QComboBox>(dialog, "Field70")->setCurrentIndex(1);
        dialog.OkButton()->click();
    });
    QCOMPARE(window.Config(), QByteArray("; office settings\r\n"
                                         "[CLR]\r\n"
                                         "CHECK=0\r\n"
                                         "DEBUG=1\r\n"
                                         "Field70=1\r\n"
                                         "\r\n"
                                         "[Other]\r\n"
                                         "x = 1 \r\n"
                                         "[FILES]\r\n"
                                         "END=1\r\n"));
    // The module's settings change as soon as OK is pressed; index 1 of Field70 reads back as
    // SameLine.
    const data::TProcSettings& used = window.module->ProcSettings();
    QVERIFY(used.DEBUG && used.END && !used.CHECK);
    QCOMPARE(used.Field70, swift::Field70Placement::SameLine);
}

void ClerkCommandsTest::escAndCancelChangeNothing_data()
{
    // Each row runs the test once: true closes the dialog with Esc, false with the Отмена button.
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("Отмена") << false;
}

void ClerkCommandsTest::escAndCancelChangeNothing()
{
    QFETCH(bool, escape);
    Window window;
    window.EditSettings([escape](gui::Tf_Settings& dialog) {
        Control<QCheckBox>(dialog, "DEBUG")->click();
        Control<QCheckBox>(dialog, "CHECK")->click();
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.CancelButton()->click();
    });
    // Compared byte for byte with kConfig: boxes clicked and then abandoned must leave the file
    // untouched.
    QCOMPARE(window.Config(), kConfig);
    QVERIFY(!window.module->ProcSettings().DEBUG);
    QVERIFY(!window.module->ProcSettings().CHECK);
}

void ClerkCommandsTest::f1OpensTheSettingsTopic()
{
    Window window;
    window.EditSettings([](gui::Tf_Settings& dialog) {
        QTest::keyClick(&dialog, Qt::Key_F1);
        // F1 opens a HelpWindow as a child of the dialog, and the fragment of its source URL names
        // the topic.
        const auto* help = dialog.findChild<gui::HelpWindow*>();
        QVERIFY(help);
        QCOMPARE(help->Source().fragment(), QStringLiteral("topic-30"));
        // Closing the dialog lets trigger() return.
        dialog.CancelButton()->click();
    });
}

void ClerkCommandsTest::rejectedFileGoesBackToInOnceConfirmed()
{
    Window window;
    window.program.Write(QStringLiteral("Error/04.03.2024/pay.txt"), "corrected");
    window.program.Write(QStringLiteral("LogErr/04.03.2024/pay.txt_1.err"), "report");
    const QString rejected = window.program.Path(QStringLiteral("Error/04.03.2024/pay.txt"));
    // The list entry points at the report in LogErr, while the file itself lies in the Error
    // folder of the same day.
    window.main->Display().AddRejected(
        "pay.txt", 1,
        window.program.Path(QStringLiteral("LogErr/04.03.2024/pay.txt_1.err")).toStdString(), 1);
    window.main->findChild<QListWidget*>(QStringLiteral("LBError"))->setCurrentRow(0);
    auto* requeue = window.main->findChild<QAction*>(QStringLiteral("mnuRequeue"));
    {
        // Answering No first: the file must stay where it is.
        guitest::MessageBoxAnswerer no(QMessageBox::No);
        requeue->trigger();
        QCOMPARE(no.texts, QStringList{U("Вернуть файл в обработку?\n") + rejected});
    }
    QVERIFY(QFile::exists(rejected));
    guitest::MessageBoxAnswerer yes(QMessageBox::Yes);
    requeue->trigger();
    QCOMPARE(window.program.Read(QStringLiteral("In/pay.txt")), QByteArray("corrected"));
    QVERIFY(!QFile::exists(rejected));
    // Only the file moves back; its report stays in LogErr.
    QVERIFY(QFile::exists(window.program.Path(QStringLiteral("LogErr/04.03.2024/pay.txt_1.err"))));
    // Third try on the same row: the file is gone, so the command is refused with the not-found
    // message, and no renamed copy is made in In.
    requeue->trigger();
    QCOMPARE(yes.texts,
             (QStringList{U("Вернуть файл в обработку?\n") + rejected,
                          U("Файл возвращён в обработку:\n") +
                              window.program.Path(QStringLiteral("In/pay.txt")),
                          U("Вернуть файл в обработку?\n") + rejected,
                          U("Файл не найден, он уже перенесён или удалён: ") + rejected}));
    QVERIFY(!QFile::exists(window.program.Path(QStringLiteral("In/pay_1.txt"))));
}

// With File on, or a name already taken in the day's folder, the rejected
// file does not bear the name its report tells of: the list knows where the
// cycle moved it.
void ClerkCommandsTest::fileMovedUnderAnotherNameGoesBackFromTheList()
{
    Window window;
    window.program.Write(QStringLiteral("Error/04.03.2024/pay.txt"), "another");
    window.program.Write(QStringLiteral("Error/04.03.2024/KZ12.txt"), "corrected");
    const QString rejected = window.program.Path(QStringLiteral("Error/04.03.2024/KZ12.txt"));
    const std::string report =
        window.program.Path(QStringLiteral("LogErr/04.03.2024/pay.txt_1.err")).toStdString();
    window.main->Display().AddRejected("pay.txt", 1, report, 1);
    // Tells the display that the report's file now lies at KZ12.txt. Requeue must take that file
    // and leave the same day's pay.txt alone.
    window.main->Display().RejectedFileMoved(report, rejected.toStdString());
    window.main->findChild<QListWidget*>(QStringLiteral("LBError"))->setCurrentRow(0);
    guitest::MessageBoxAnswerer yes(QMessageBox::Yes);
    window.main->findChild<QAction*>(QStringLiteral("mnuRequeue"))->trigger();
    QCOMPARE(yes.texts, (QStringList{U("Вернуть файл в обработку?\n") + rejected,
                                     U("Файл возвращён в обработку:\n") +
                                         window.program.Path(QStringLiteral("In/KZ12.txt"))}));
    QCOMPARE(window.program.Read(QStringLiteral("In/KZ12.txt")), QByteArray("corrected"));
    QCOMPARE(window.program.Read(QStringLiteral("Error/04.03.2024/pay.txt")),
             QByteArray("another"));
}

void ClerkCommandsTest::browserOffersTheReturnOnAReportOnly()
{
    guitest::ProgramFolder program;
    program.Write(QStringLiteral("LogErr/04.03.2024/pay.txt_1.err"), "report");
    const kz::FixedClock clock{kz::LocalTime(2024, 3, 5, 10, 20, 30)};
    const data::UserLog log(program.Dir(), clock);
    // Built on its own, without the main window; AllowRequeue hands it the callback that receives
    // the chosen report's path.
    gui::Tf_ErrorFiles browser(program.Dir() + "LogErr", program.Dir(), log);
    std::vector<std::filesystem::path> asked;
    browser.AllowRequeue(
        [&asked](const std::filesystem::path& report) { asked.push_back(report); });
    auto* requeue = browser.Tree()->findChild<QAction*>(QStringLiteral("actRequeue"));
    QVERIFY(browser.Tree()->actions().contains(requeue));
    QTreeWidgetItem* day = browser.Tree()->topLevelItem(0);
    browser.Tree()->setCurrentItem(day);
    // A day node is not a report, so the action stays disabled until a file under it is selected.
    QVERIFY(!requeue->isEnabled());
    browser.Tree()->setCurrentItem(day->child(0));
    QVERIFY(requeue->isEnabled());
    requeue->trigger();
    QCOMPARE(asked,
             std::vector<std::filesystem::path>{program.Dir() + "LogErr/04.03.2024/pay.txt_1.err"});
}

// Creates the QApplication the widgets need and runs each private slot; the _data slot supplies
// the Esc and Отмена rows.
QTEST_MAIN(ClerkCommandsTest)
#include "ClerkCommandsTest.moc"

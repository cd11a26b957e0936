// The report windows on real files and tables: protocol days, statistics grids
// over the shared tables, the error report tree, find, the text viewer's
// encodings, and the printed reports checked in a PDF.
#include "GuiTestSupport.h"
#include "Mt102Generator.h"
#include "data/DayCounts.h"
#include "data/TDmod1.h"
#include "dialogs/HelpWindow.h"
#include "kz/Cp1251Text.h"
#include "reports/DbfTableModel.h"
#include "reports/FindDialog.h"
#include "reports/ReportTemplate.h"
#include "reports/Tf_ErrorFiles.h"
#include "reports/Tf_ErrorLog.h"
#include "reports/Tf_FindPayments.h"
#include "reports/Tf_Log.h"
#include "reports/Tf_Statistic.h"
#include "reports/Tf_View.h"
#include "reports/Tf_ViewError.h"
#include "support/RecordingNotifier.h"

#include <QBarSet>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <filesystem>

using guitest::U;

namespace {

// Both statistics windows over the tables of a data module, as the main
// window makes them.
struct StatisticsWindows {
    // Builds each model from its shared table before the window that shows it; each window keeps a
    // reference to its model.
    explicit StatisticsWindows(data::TDmod1& module)
        : fileModel(gui::Tf_Statistic::MakeModel(*module.Table(data::TableId::Statistic),
                                                 module.Log(), module.Folders().ProgramDir)),
          errorModel(gui::Tf_ErrorLog::MakeModel(*module.Table(data::TableId::ErrorLog),
                                                 module.Log(), module.Folders().ProgramDir)),
          files(std::make_unique<gui::Tf_Statistic>(*fileModel)),
          errors(std::make_unique<gui::Tf_ErrorLog>(*errorModel))
    {
    }

    // Members are made in this order and destroyed in reverse, so both models exist before the
    // windows are built and outlive them.
    std::unique_ptr<gui::DbfTableModel> fileModel;
    std::unique_ptr<gui::DbfTableModel> errorModel;
    std::unique_ptr<gui::Tf_Statistic> files;
    std::unique_ptr<gui::Tf_ErrorLog> errors;
};

// Log and report files are written as CP1251 bytes, the form the windows are expected to read
// back.
QByteArray Bytes1251(const char* utf8)
{
    return QByteArray::fromStdString(kz::Cp1251(utf8));
}

// Titles of the horizontal header as the grid shows them.
QStringList Headers(const QTableView& grid)
{
    QStringList titles;
    for (int i = 0; i < grid.model()->columnCount(); ++i)
        titles << grid.model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    return titles;
}

// The text of a report printed to a PDF, as pdftotext reads it.
QString PrintedText(QTextDocument& document, const QString& pdf)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // Prints into a PDF at the given path; pdftotext then writes its text, keeping layout, to
    // standard output, named by -.
    document.print(&printer);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // If pdftotext cannot be run the output is empty and the callers' contains checks fail.
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// Closing the calendar is what loads a day.
// Picks a day as the user does: the calendar opened by its arrow, the day
// chosen and confirmed with Enter, which closes the calendar.
void PickInCalendar(QDateEdit& editor, QDate day)
{
    // Clicks 6 pixels inside the right edge at mid height, where the editor's arrow opens the
    // calendar.
    QTest::mouseClick(&editor, Qt::LeftButton, {}, QPoint(editor.width() - 6, editor.height() / 2));
    QCalendarWidget* calendar = editor.calendarWidget();
    // The popup appears through the event loop, so the check polls until it shows.
    QTRY_VERIFY(calendar->isVisible());
    calendar->setSelectedDate(day);
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    QTRY_VERIFY(!calendar->isVisible());
    // Lets the window handle the close and load the day before the caller checks.
    QCoreApplication::processEvents();
}

// Gives the selection as start+length, so 7+6 is six characters from position 7.
QString Selected(const QPlainTextEdit& memo)
{
    const QTextCursor cursor = memo.textCursor();
    return QStringLiteral("%1+%2").arg(cursor.selectionStart()).arg(cursor.selectedText().size());
}

} // namespace

// Slots share one folder and a clock fixed at 05.01.2026 09:00; several tests make their own
// ProgramFolder to start from empty tables and logs.
class ReportsTest : public QObject {
    Q_OBJECT
private slots:
    void protocolOfTodayAndOfPickedDays();
    void dayWithoutProtocolOpensEmptyAndPrintsEmpty();
    void statisticsGridsShowTheSharedTables();
    void statisticsEditIsStoredInTheTable();
    void statisticsWindowsFollowAnotherProgram();
    void unreadableCellShowsEmptyAndIsLoggedOnce();
    void errorTreeHasDayFoldersAndStrayFile();
    void findDownUpAndAtTheEnd();
    void findDialogRunsFromF3();
    void viewerSwitchesEncodingsReadingTheFileAgain();
    void viewerEdgeFiles();
    void printedReportsCarryTheirCyrillicText();
    void f1OpensTheWindowsHelpTopic();
    void enterOnATreeNodeClosesTheErrorReports();
    void dateColumnShowsWholeDates();
    void readOnlyTextMovesAndSelectsWithKeys();

private:
    guitest::ProgramFolder m_program;
    kz::FixedClock m_clock{kz::LocalTime(2026, 1, 5, 9, 0, 0)};
};

void ReportsTest::protocolOfTodayAndOfPickedDays()
{
    guitest::ProgramFolder program;
    // Today's log, named by the clock's day; CRLF lines show as plain lines and the last line
    // break goes.
    program.Write(QStringLiteral("Log/05.01.2026.log"), Bytes1251("Файл pay.txt\r\nпринят\r\n"));
    program.Write(QStringLiteral("Log/03.01.2026.log"), Bytes1251("Файл old.txt\r\n"));
    // Opening loads today's protocol from the Log folder.
    gui::Tf_Log window(program.Dir() + "Log", program.Dir(), m_clock);
    window.open();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.Memo()->toPlainText(), U("Файл pay.txt\nпринят"));
    QCOMPARE(window.DateEdit()->text(), U("05.01.2026"));

    // Typing a day loads nothing; closing the calendar does.
    window.DateEdit()->setDate(QDate(2026, 1, 3));
    QCOMPARE(window.Memo()->toPlainText(), U("Файл pay.txt\nпринят"));
    // Picking the same day through the calendar loads it.
    PickInCalendar(*window.DateEdit(), QDate(2026, 1, 3));
    QCOMPARE(window.Memo()->toPlainText(), U("Файл old.txt"));

    guitest::MessageBoxAnswerer answerer;
    // No log exists for the 4th: a warning comes after the calendar closes, the editor returns to
    // the day last loaded, and the memo keeps its text.
    PickInCalendar(*window.DateEdit(), QDate(2026, 1, 4));
    // The message comes through the event loop, so the check waits for it.
    QTRY_VERIFY(!answerer.texts.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(answerer.texts, QStringList{U("За данную дату протокол работы отсутствует.")});
    QCOMPARE(answerer.titles, QStringList{U("Внимание")});
    QCOMPARE(window.DateEdit()->text(), U("03.01.2026"));
    QCOMPARE(window.Memo()->toPlainText(), U("Файл old.txt"));
}

void ReportsTest::dayWithoutProtocolOpensEmptyAndPrintsEmpty()
{
    guitest::MessageBoxAnswerer answerer;
    // With no log for today, opening gives an empty memo and no warning, unlike picking such a
    // day.
    gui::Tf_Log window(m_program.Dir() + "Log", m_program.Dir(), m_clock);
    QCoreApplication::processEvents();
    QCOMPARE(window.Memo()->toPlainText(), QString());
    QVERIFY(answerer.texts.isEmpty());
    // The printed report still has its title, a rule of 60 equals signs and a blank line.
    QCOMPARE(
        window.Report()->toPlainText(),
        U("Протокол работы\n============================================================\n\n"));
}

void ReportsTest::statisticsGridsShowTheSharedTables()
{
    guitest::ProgramFolder program;
    data::test::RecordingNotifier notifier;
    // A fresh folder gives empty statistics and error tables.
    data::TDmod1 module(program.Dir(), notifier, m_clock);
    const StatisticsWindows windows(module);
    gui::Tf_Statistic& statistic = *windows.files;
    gui::Tf_ErrorLog& errors = *windows.errors;
    QCOMPARE(statistic.windowTitle(), U("Статистика по файлам"));
    QCOMPARE(errors.windowTitle(), U("Статистика ошибок"));
    QCOMPARE(Headers(*statistic.Grid()),
             (QStringList{U("Дата"), U("Поступило"), U("Принято"), U("Ошибочных")}));
    QCOMPARE(Headers(*errors.Grid()), (QStringList{U("Дата"), U("Ошибка"), U("Количество")}));
    QCOMPARE(statistic.Grid()->model()->rowCount(), 0);
    QCOMPARE(errors.Grid()->model()->rowCount(), 0);
    // The accepted-count column is expected at width 111.
    QCOMPARE(statistic.Grid()->columnWidth(2), 111);

    // What the cycle posts shows at once in the open grids.
    data::DbfTable& statist = *module.Table(data::TableId::Statistic);
    data::DbfTable& errlog = *module.Table(data::TableId::ErrorLog);
    // Two files on the same day, the first rejected with one error: both land in one row with 2
    // received, 1 accepted and 1 rejected.
    for (const bool accepted : {false, true}) {
        data::DayCounts counts;
        counts.CountFile(m_clock.Today(), accepted);
        if (!accepted)
            counts.CountError("32A-04", kz::Cp1251("Неверная дата - поле 32A"), m_clock.Today());
        // The rows go into the open tables; the grids must show them without being made again.
        data::WriteCountRows(counts.TakeRows(statist, errlog), statist, errlog);
    }
    const QAbstractItemModel& stat = *statistic.Grid()->model();
    QCOMPARE(stat.rowCount(), 1);
    QCOMPARE((QStringList{stat.index(0, 0).data().toString(), stat.index(0, 1).data().toString(),
                          stat.index(0, 2).data().toString(), stat.index(0, 3).data().toString()}),
             (QStringList{U("05.01.2026"), U("2"), U("1"), U("1")}));
    const QAbstractItemModel& err = *errors.Grid()->model();
    QCOMPARE(err.rowCount(), 1);
    // The error stored as Неверная дата - поле 32A is expected to show as Неверная дата.
    QCOMPARE(err.index(0, 1).data().toString(), U("Неверная дата"));
    QCOMPARE(err.index(0, 2).data().toInt(), 1);
    // The count column of the error grid cannot be edited, unlike the statistics grid.
    QVERIFY(!(err.flags(err.index(0, 2)) & Qt::ItemIsEditable));
}

// The service takes a file on the folder while both windows are open: the
// grids and charts show its counts without being opened again.
void ReportsTest::statisticsWindowsFollowAnotherProgram()
{
    guitest::ProgramFolder program;
    data::test::RecordingNotifier notifier;
    // The generated payment files are dated 05.03.2026.
    const kz::FixedClock clock{kz::LocalTime(2026, 12, 12, 10, 0, 0)};
    data::TDmod1 module(program.Dir(), notifier, clock);
    // One accepted file is counted before the windows open, so the other program's file makes two.
    data::CountProcessedFile(*module.Table(data::TableId::Statistic), clock.Today(), true);
    const StatisticsWindows windows(module);
    gui::Tf_Statistic& statistic = *windows.files;
    gui::Tf_ErrorLog& errors = *windows.errors;
    statistic.open();
    errors.open();
    QVERIFY(QTest::qWaitForWindowExposed(&errors));

    mt102gen::Options faulty;
    // A bad IIN makes the generated file rejected with one error.
    faulty.faults = {mt102gen::Fault::BadIin};
    program.Write(QStringLiteral("In/pay.txt"),
                  QByteArray::fromStdString(mt102gen::Generate(faulty).bytes));
    std::filesystem::last_write_time(program.Path(QStringLiteral("In/pay.txt")).toStdString(),
                                     std::filesystem::file_time_type::clock::now() -
                                         std::chrono::seconds(5));
    QProcess other;
    // Runs the checking program on the same folder with --now matching the clock, so it counts
    // into the same day row.
    other.start(QStringLiteral(MT102CHECK),
                {QStringLiteral("process"), QStringLiteral("--now"),
                 QStringLiteral("2026-12-12T10:00:00"), QStringLiteral("--program-dir"),
                 QString::fromStdString(program.Dir())});
    // Allows the other program up to 60 seconds.
    QVERIFY(other.waitForFinished(60000));
    QCOMPARE(other.exitCode(), 0);

    const QAbstractItemModel& stat = *statistic.Grid()->model();
    // The windows learn of another program's writes asynchronously, so each check polls: 2
    // received, 1 rejected, one rejected bar, one error row and one error bar.
    QTRY_COMPARE(stat.index(0, 1).data().toInt(), 2);
    QCOMPARE(stat.index(0, 3).data().toInt(), 1);
    QTRY_COMPARE(statistic.Chart()->Rejected()->at(0), 1.0);
    QTRY_COMPARE(errors.Grid()->model()->rowCount(), 1);
    QTRY_COMPARE(errors.Chart()->Counts()->count(), 1);
}

void ReportsTest::statisticsEditIsStoredInTheTable()
{
    guitest::ProgramFolder program;
    data::test::RecordingNotifier notifier;
    data::TDmod1 module(program.Dir(), notifier, m_clock);
    data::CountProcessedFile(*module.Table(data::TableId::Statistic), m_clock.Today(), true);
    auto model = gui::Tf_Statistic::MakeModel(*module.Table(data::TableId::Statistic), module.Log(),
                                              module.Folders().ProgramDir);
    gui::Tf_Statistic window(*model);
    window.open();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTableView& grid = *window.Grid();
    grid.setFocus();
    // Column 3 is Ошибочных; editing it opens a spin box.
    grid.setCurrentIndex(grid.model()->index(0, 3));
    grid.edit(grid.currentIndex());
    auto* editor = grid.findChild<QSpinBox*>();
    QVERIFY(editor);
    editor->setValue(7);
    // Return commits the value to the table.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(grid.model()->index(0, 3).data().toInt(), 7);
    QVERIFY(window.isVisible()); // Enter posts the cell and leaves the window open

    QProcess python;
    // Reads the dbf file with Python's dbfread, apart from the program's own reader; python3 and
    // dbfread must be installed.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import dbfread,sys\n"
                                 "for r in dbfread.DBF(sys.argv[1]): print(r['DATE'], r['IN'], "
                                 "r['OUT'], r['ERR'])"),
                  program.Path(QStringLiteral("CONFIG/statist.dbf"))});
    QVERIFY(python.waitForFinished());
    // An empty error stream rules out an exception in the script.
    QCOMPARE(python.readAllStandardError(), QByteArray());
    // Date, received, accepted and rejected of the one row: the edited 7 is on disk.
    QCOMPARE(QString::fromUtf8(python.readAllStandardOutput()), U("2026-01-05 1 1 7\n"));
}

// A cell the table cannot give (a number beyond any integer) shows empty
// while the rest of the row shows; the user log tells of it once.
void ReportsTest::unreadableCellShowsEmptyAndIsLoggedOnce()
{
    guitest::ProgramFolder program;
    data::test::RecordingNotifier notifier;
    data::TDmod1 module(program.Dir(), notifier, m_clock);
    data::DbfTable& table = *module.Table(data::TableId::Statistic);
    data::CountProcessedFile(table, m_clock.Today(), true);
    // Writes text that no integer holds into the numeric IN field.
    table.Edit();
    table.SetString("IN", "1e99");
    table.Post();
    auto model = gui::Tf_Statistic::MakeModel(table, module.Log(), module.Folders().ProgramDir);
    gui::Tf_Statistic window(*model);
    window.open();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QAbstractItemModel& grid = *window.Grid()->model();
    // The bad cell gives an empty variant while the accepted count beside it still reads 1.
    QCOMPARE(grid.index(0, 1).data(), QVariant());
    QCOMPARE(grid.index(0, 2).data().toInt(), 1);
    // Repainting reads the cells again; the log must still hold one error, so the cell is logged
    // once, not at each read.
    window.Grid()->viewport()->repaint();
    const QString log = QString::fromStdString(
        kz::Utf8FromCp1251(program.Read(QStringLiteral("Log/UserLog.log")).toStdString()));
    QCOMPARE(log.count(U("ОШИБКА")), 1);
    QVERIFY2(log.contains(U("Чтение таблицы. \r\nОШИБКА: Значение 1e99 поля IN таблицы ")),
             qPrintable(log));
}

void ReportsTest::errorTreeHasDayFoldersAndStrayFile()
{
    guitest::ProgramFolder program;
    // A file lying directly in LogErr becomes a top-level node with no children beside the day
    // folders.
    program.Write(QStringLiteral("LogErr/stray.txt"), "x");
    QDir(program.Path(QStringLiteral("LogErr"))).mkpath(QStringLiteral("04.01.2026"));
    QDir(program.Path(QStringLiteral("LogErr"))).mkpath(QStringLiteral("05.01.2026"));
    program.Write(QStringLiteral("LogErr/04.01.2026/a.txt_1.err"), Bytes1251("ОШИБКА в a\r\n"));
    program.Write(QStringLiteral("LogErr/05.01.2026/b.txt_1.err"), Bytes1251("ОШИБКА в b\r\n"));
    program.Write(QStringLiteral("LogErr/05.01.2026/c.txt_2.err"), Bytes1251("c\r\n"));
    const data::UserLog log(program.Dir(), m_clock);
    gui::Tf_ErrorFiles window(program.Dir() + "LogErr", program.Dir(), log);
    QCOMPARE(window.Report()->toPlainText().section(u'\n', 3), QString()); // empty TEXT

    QTreeWidget& tree = *window.Tree();
    // Keyed by node text so the check does not depend on the tree's order; QMap gives its keys
    // sorted.
    QMap<QString, QTreeWidgetItem*> days;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        days[tree.topLevelItem(i)->text(0)] = tree.topLevelItem(i);
    QCOMPARE(days.keys(), (QStringList{U("04.01.2026"), U("05.01.2026"), U("stray.txt")}));
    QCOMPARE(days[U("stray.txt")]->childCount(), 0);
    QCOMPARE(days[U("05.01.2026")]->childCount(), 2);
    QTreeWidgetItem* report = days[U("04.01.2026")]->child(0);
    QCOMPARE(report->text(0), U("a.txt_1.err"));

    // Choosing a report file loads its text into the memo.
    tree.setCurrentItem(report);
    QCOMPARE(window.Memo()->toPlainText(), U("ОШИБКА в a"));
    tree.setCurrentItem(days[U("05.01.2026")]);
    // Choosing a day folder or the stray file leaves the memo as it was.
    tree.setCurrentItem(days[U("stray.txt")]);
    QCOMPARE(window.Memo()->toPlainText(), U("ОШИБКА в a"));
    // The printed report ends with the text of the chosen report.
    QVERIFY(window.Report()->toPlainText().endsWith(U("\n\nОШИБКА в a\n")));
    // Browsing writes nothing to the user log.
    QCOMPARE(program.Read(QStringLiteral("Log/UserLog.log")), QByteArray());
}

void ReportsTest::findDownUpAndAtTheEnd()
{
    // In the memo the text reads Первая ОШИБКА, вторая ошибка, конец on three lines; ОШИБКА starts
    // at 7 and ошибка at 21 (13 letters, a newline, then вторая and a space), both six long.
    m_program.Write(QStringLiteral("find.err"),
                    Bytes1251("Первая ОШИБКА\r\nвторая ошибка\r\nконец\r\n"));
    gui::Tf_ViewError viewer(m_program.Dir());
    viewer.LoadFile(m_program.Path(QStringLiteral("find.err")).toStdString());
    QPlainTextEdit& memo = *viewer.Memo();
    memo.moveCursor(QTextCursor::End); // the caret does not matter without a selection
    guitest::MessageBoxAnswerer answerer;
    struct Step {
        const char* find;
        bool down;
        bool found;
        const char* selection;
    } steps[] = {
        {"ошибка", true, true, "7+6"},   {"ошибка", true, true, "21+6"},
        {"ошибка", true, false, "21+6"}, {"ошибка", false, true, "7+6"},
        {"ошибка", false, false, "7+6"}, {"ошибка конец и дальше", true, false, "7+6"},
    };
    // Search ignores case and continues from the current selection; at either end it returns
    // false, keeps the selection and shows Поиск закончен, and a phrase not in the text fails the
    // same way, making three messages.
    for (const Step& step : steps) {
        QVERIFY2(gui::FindNextInMemo(memo, U(step.find), step.down) == step.found, step.selection);
        QCOMPARE(Selected(memo), U(step.selection));
    }
    QCOMPARE(answerer.texts, QStringList(3, U("Поиск закончен")));
}

void ReportsTest::findDialogRunsFromF3()
{
    m_program.Write(QStringLiteral("f3.err"), Bytes1251("Строка 1\r\nСтрока 2 ОШИБКА\r\n"));
    gui::Tf_ViewError viewer(m_program.Dir());
    viewer.LoadFile(m_program.Path(QStringLiteral("f3.err")).toStdString());
    viewer.open();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    // F3 in the memo opens the find dialog, searching down by default.
    QTest::keyClick(viewer.Memo(), Qt::Key_F3);
    gui::FindDialog& find = *viewer.Find();
    QVERIFY(find.isVisible());
    QVERIFY(find.Down());
    find.findChild<QLineEdit*>()->setText(U("ошибка"));
    // The button named FindNext runs the search, which matches ОШИБКА for ошибка.
    find.findChild<QPushButton*>(QStringLiteral("FindNext"))->click();
    QCOMPARE(viewer.Memo()->textCursor().selectedText(), U("ОШИБКА"));
}

void ReportsTest::viewerSwitchesEncodingsReadingTheFileAgain()
{
    // "Привет" in code page 866 reads as other letters in KZ-1048.
    m_program.Write(QStringLiteral("dos.txt"), QByteArray("\x8f\xe0\xa8\xa2\xa5\xe2\r\n"));
    gui::Tf_View viewer;
    const std::string path = m_program.Path(QStringLiteral("dos.txt")).toStdString();
    // A file opens in KZ-1048 first.
    viewer.ShowFile(path);
    QCOMPARE(viewer.windowTitle(), U("Просмотр: ") + QString::fromStdString(path));
    QVERIFY(viewer.Kz1048Button()->isChecked());
    const QString kazView = viewer.Memo()->toPlainText();
    QVERIFY(kazView != U("Привет"));
    // Switching encoding reads the file again in the other code page.
    viewer.DosButton()->click();
    QCOMPARE(viewer.Memo()->toPlainText(), U("Привет"));
    viewer.Kz1048Button()->click();
    QCOMPARE(viewer.Memo()->toPlainText(), kazView);

    // Kazakh letters of KZ-1048 (0xA3 is Ә) from a file changed on the disk.
    m_program.Write(QStringLiteral("dos.txt"), QByteArray("\xa3\x20\xc0\r\nb\r\n"));
    // The memo keeps the old text until the file is read again.
    QCOMPARE(viewer.Memo()->toPlainText(), kazView);
    // Two switches read the changed file anew and end back in KZ-1048.
    viewer.DosButton()->click();
    viewer.Kz1048Button()->click();
    QCOMPARE(viewer.Memo()->toPlainText(), U("Ә А\nb"));
}

void ReportsTest::viewerEdgeFiles()
{
    // Only spaces and line breaks, so the memo is expected empty.
    m_program.Write(QStringLiteral("blank.txt"), "   \r\n \r\n\r\n");
    gui::Tf_View viewer;
    viewer.DosButton()->setChecked(true);
    viewer.ShowFile(m_program.Path(QStringLiteral("blank.txt")).toStdString());
    QCOMPARE(viewer.Memo()->toPlainText(), QString());

    // A missing file shows a message in the memo, and the title still names its path.
    viewer.ShowFile(m_program.Path(QStringLiteral("none.txt")).toStdString());
    QCOMPARE(viewer.Memo()->toPlainText(), U("Файл не найден"));
    QVERIFY(viewer.windowTitle().endsWith(U("none.txt")));

    viewer.open();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    // Esc in the memo closes the viewer.
    QTest::keyClick(viewer.Memo(), Qt::Key_Escape);
    QVERIFY(!viewer.isVisible());
}

void ReportsTest::printedReportsCarryTheirCyrillicText()
{
    guitest::ProgramFolder program;
    program.Write(QStringLiteral("Log/05.01.2026.log"),
                  Bytes1251("Файл pay.txt принят без ошибок\r\n"));
    program.Write(QStringLiteral("r.err"), Bytes1251("Платёж отклонён: неверный БИК\r\n"));
    // The protocol window loads today's log, which goes into its printed report.
    gui::Tf_Log log(program.Dir() + "Log", program.Dir(), m_clock);
    gui::Tf_ViewError viewer(program.Dir());
    viewer.LoadFile(program.Path(QStringLiteral("r.err")).toStdString());

    // Printing through a PDF checks that the Cyrillic text reaches real output, not only the
    // document.
    const QString protocol = PrintedText(*log.Report(), program.Path(QStringLiteral("log.pdf")));
    QVERIFY2(protocol.contains(U("Протокол работы")), qPrintable(protocol));
    QVERIFY2(protocol.contains(U("Файл pay.txt принят без ошибок")), qPrintable(protocol));
    const QString report = PrintedText(*viewer.Report(), program.Path(QStringLiteral("e.pdf")));
    QVERIFY2(report.contains(U("Платёж отклонён: неверный БИК")), qPrintable(report));

    // A missing template gives an empty report.
    program.Remove(QStringLiteral("print/Error.frf"));
    // Report() is asked again after the template goes and comes back empty, so the report is made
    // from the template at each call.
    QCOMPARE(viewer.Report()->toPlainText(), QString());
}

void ReportsTest::f1OpensTheWindowsHelpTopic()
{
    // The help file is set for the whole program before the windows are made.
    gui::SetHelpFile(m_program.Dir() + "help/help.hlp");
    const data::UserLog log(m_program.Dir(), m_clock);
    gui::Tf_Log protocol(m_program.Dir() + "Log", m_program.Dir(), m_clock);
    gui::Tf_ErrorFiles reports(m_program.Dir() + "LogErr", m_program.Dir(), log);
    gui::Tf_View viewer;
    // The search window gets an empty search function, never run here.
    gui::Tf_FindPayments search({}, m_program.Dir(), m_clock);
    const std::pair<QDialog*, QString> windows[] = {{&protocol, QStringLiteral("topic-14")},
                                                    {&reports, QStringLiteral("topic-25")},
                                                    {&viewer, QStringLiteral("topic-10")},
                                                    {&search, QStringLiteral("topic-32")}};
    for (const auto& [window, topic] : windows) {
        window->open();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // F1 goes to the focused child when there is one, as a user's key press would.
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_F1);
        const auto* help = window->findChild<gui::HelpWindow*>();
        QVERIFY(help);
        // Each window opens help at its own topic and stays open.
        QCOMPARE(help->Source().fragment(), topic);
        QVERIFY(window->isVisible());
        // Closed so that the next window can become active.
        window->close();
    }
}

void ReportsTest::enterOnATreeNodeClosesTheErrorReports()
{
    guitest::ProgramFolder program;
    // Only an empty day folder, so the first top-level node is a folder, not a report.
    QDir(program.Path(QStringLiteral("LogErr"))).mkpath(QStringLiteral("05.01.2026"));
    const data::UserLog log(program.Dir(), m_clock);
    gui::Tf_ErrorFiles window(program.Dir() + "LogErr", program.Dir(), log);
    window.open();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.Tree()->setFocus();
    window.Tree()->setCurrentItem(window.Tree()->topLevelItem(0));
    // Return on a folder node closes the dialog as accepted.
    QTest::keyClick(window.Tree(), Qt::Key_Return);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void ReportsTest::dateColumnShowsWholeDates()
{
    guitest::ProgramFolder program;
    data::test::RecordingNotifier notifier;
    data::TDmod1 module(program.Dir(), notifier, m_clock);
    // 31.12.2026 has a two-digit day and month, the widest date text.
    const kz::Date lastDay{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{31}};
    // Counts one error on that day straight into the error table.
    data::ErrorLogStats(*module.Table(data::TableId::ErrorLog))
        .CountError("32A-04", kz::Cp1251("Неверная дата"), lastDay);
    auto model = gui::Tf_ErrorLog::MakeModel(*module.Table(data::TableId::ErrorLog), module.Log(),
                                             module.Folders().ProgramDir);
    gui::Tf_ErrorLog window(*model);
    const QAbstractItemView& grid = *window.Grid();
    QCOMPARE(grid.model()->index(0, 0).data().toString(), U("31.12.2026"));
    // The date column must be at least as wide as its contents need, so no date is cut.
    QVERIFY(window.Grid()->columnWidth(0) >= grid.sizeHintForColumn(0));
}

void ReportsTest::readOnlyTextMovesAndSelectsWithKeys()
{
    m_program.Write(QStringLiteral("keys.txt"), "first\r\nsecond\r\n");
    gui::Tf_View viewer;
    viewer.ShowFile(m_program.Path(QStringLiteral("keys.txt")).toStdString());
    viewer.open();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    QPlainTextEdit& memo = *viewer.Memo();
    memo.setFocus();
    // The viewer is read-only, yet Ctrl+End, Shift+Left and Ctrl+Home still move and select: the
    // last character is the d of second.
    QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(memo.textCursor().position(), memo.toPlainText().size());
    QTest::keyClick(&memo, Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(memo.textCursor().selectedText(), QStringLiteral("d"));
    QTest::keyClick(&memo, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(memo.textCursor().position(), 0);
    // The keys leave the text unchanged; CRLF reads as newlines with the last one dropped.
    QCOMPARE(memo.toPlainText(), QStringLiteral("first\nsecond"));
}

QTEST_MAIN(ReportsTest)
#include "ReportsTest.moc"

/*
 * Drives whole processing cycles through CycleFixture: each test delivers generated payment files
 * into In, calls Run, then checks the result, the folders the files end in, the protocol and debug
 * logs, the statistics table and what the fixture's view heard (monitor lines, counters, statuses,
 * accepted and rejected names). The fixture's clock sets the day that names the Log, Error and
 * LogErr folders and the debug log files, so a test that moves it changes those names. Settings
 * are built per test through Settings, which lets a captureless lambda set the switches.
 */
#include "cycle/RequeueFile.h"
#include "data/DbfTable.h"
#include "data/TDmod1.h"
#include "kz/Cp1251Text.h"
#include "kz/DateFormat.h"
#include "support/CycleFixture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

using namespace cycle::test;
using data::test::ReadBytes;
using mt102gen::Fault;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

// Day the fixture's clock is expected to give; tests build protocol, Error and LogErr paths from
// it.
const std::string kToday = "12.12.2026";

// The generated file with its ":50:" line replaced.
std::string WithPayer(const std::string& value50)
{
    std::string bytes = PaymentFile(1);
    // The + 2 skips the CR LF so the replacement starts at ":50:" itself; the end is the next CR
    // LF, which stays, so only that one line changes.
    const auto at = bytes.find("\r\n:50:") + 2;
    return bytes.replace(at, bytes.find("\r\n", at) - at, ":50:" + value50);
}

// Takes a plain function pointer, so only captureless lambdas convert to it; the change is applied
// to default settings.
data::TProcSettings Settings(void (*change)(data::TProcSettings&))
{
    data::TProcSettings settings;
    change(settings);
    return settings;
}

// IN, OUT, ERR of the last statistics row.
std::string LastStatisticsRow(data::TDmod1& module)
{
    data::DbfTable& table = *module.Table(data::TableId::Statistic);
    // Last returns false on an empty table, which gives "none"; otherwise the text reads like
    // "12.12.2026 2 1 1" for date, IN, OUT and ERR.
    if (!table.Last())
        return "none";
    return kz::FormatDate(table.AsDate("DATE")) + " " + std::to_string(table.AsInteger("IN")) +
           " " + std::to_string(table.AsInteger("OUT")) + " " +
           std::to_string(table.AsInteger("ERR"));
}

} // namespace

// With END set and nothing in In, the cycle still creates the day's protocol, empty, writes no
// statistics row and stops the view once.
TEST(ProcessingCycle, EmptyInputCreatesEmptyProtocolAndEndStops)
{
    CycleFixture f(Settings([](auto& s) { s.END = true; }));
    const cycle::CycleResult result = f.Run();
    EXPECT_EQ(result.filesTaken, 0);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(ReadBytes(f.Path("Log/" + kToday + ".log")), "");
    EXPECT_EQ(LastStatisticsRow(f.Module()), "none");
    EXPECT_EQ(f.m_view.stops, 1);
    EXPECT_TRUE(f.m_view.monitor.empty());
}

TEST(ProcessingCycle, ProtocolDebugLogAndMonitorOfOneAcceptedAndOneRejectedFile)
{
    CycleFixture f(Settings([](auto& s) {
        s.DEBUG = true;
        s.DELEMPTY = true;
    }));
    f.Deliver("a.txt", PaymentFile(1));
    const cycle::CycleResult first = f.Run();
    f.Deliver("b.txt", PaymentFile(2, {Fault::BadIin}));
    // Debug log names follow the clock as day, month, two-digit year, hour, minute, second:
    // 12.12.2026 10:00:05 gives 121226100005.
    f.m_clock.Set(kz::LocalTime(2026, 12, 12, 10, 0, 5));
    f.Run();
    EXPECT_EQ(first.filesTaken, 1);
    EXPECT_EQ(ReadBytes(f.Path("Log/" + kToday + ".log")), ExpectedBytes("protocol.log", ""));
    EXPECT_EQ(ReadBytes(f.Path("debug/121226100000.log")),
              ExpectedBytes("debug_accepted.log", f.m_folder.Dir()));
    EXPECT_EQ(ReadBytes(f.Path("debug/121226100005.log")),
              ExpectedBytes("debug_rejected.log", f.m_folder.Dir()));
    // Each monitor line starts with a one-letter mark and "|"; each file's block ends with two
    // blank lines after its verdict.
    EXPECT_EQ(
        f.m_view.monitor,
        (Lines{"-|Приём из файла:", "b|a.txt  (обнаружена кодировка: WIN)",
               "-|Наименование предприятия: ТОО \"ДАЛА СЕРВИС\"", "-|Номер платежного поручения: 1",
               "-|Тип : Пенcионные отчисления (010)", "-|Контрольная сумма : 17704394",
               "-|Дата платежа: 05.03.2026", "g|Файл  ПРИНЯТ", "-| ", "-| ", "-|Приём из файла:",
               "b|b.txt  (обнаружена кодировка: WIN)", "-|Дата платежа: 05.03.2026",
               "-|Обнаружено ошибок: 1", "r|Файл  ОТВЕРГНУТ ", "-| ", "-| "}));
    // The received count runs on over both runs, 1 then 2, while accepted and rejected each appear
    // once.
    EXPECT_EQ(f.m_view.counters, (Lines{"received=1", "accepted=1", "received=2", "rejected=1"}));
    EXPECT_EQ(f.m_view.statuses,
              (Lines{"Чтение и обработка файла", "Файл ПРИНЯТ", "Просмотр дириктории",
                     "Чтение и обработка файла", "Файл отвергнут", "Просмотр дириктории"}));
    EXPECT_EQ(f.Entries("Out"), Lines{"a.txt"});
    EXPECT_EQ(f.Entries("Error/" + kToday), Lines{"b.txt"});
    // Both runs fall on one day, so its single statistics row holds IN 2, OUT 1, ERR 1.
    EXPECT_EQ(LastStatisticsRow(f.Module()), "12.12.2026 2 1 1");
}

// The view hears of a rejected file's errors as many as the monitor line names.
TEST(ProcessingCycle, RejectedFileComesWithItsErrorCount)
{
    CycleFixture f;
    f.Deliver("pay.txt", PaymentFile(1, {Fault::BadIin, Fault::WrongControlSum}));
    f.Run();
    ASSERT_EQ(f.m_view.rejectedErrors.size(), 1U);
    // Two faults are planted, yet only at least one counted error is required; what matters is
    // that the count given to the view matches the monitor line.
    EXPECT_GE(f.m_view.rejectedErrors[0], 1);
    const std::string errorsLine =
        "-|Обнаружено ошибок: " + std::to_string(f.m_view.rejectedErrors[0]);
    EXPECT_NE(std::find(f.m_view.monitor.begin(), f.m_view.monitor.end(), errorsLine),
              f.m_view.monitor.end());
}

TEST(ProcessingCycle, SameNameRejectedTwiceGetsNumberedReportsAndCopies)
{
    CycleFixture f;
    // The same name rejected twice: reports get _1.err and _2.err, and the second Error copy gets
    // "_1" after the whole name, giving pay.txt_1.
    for (int n = 0; n < 2; ++n) {
        f.Deliver("pay.txt", PaymentFile(1, {Fault::BadIin}));
        f.Run();
    }
    const std::string reports = f.Path("LogErr/" + kToday + "/");
    EXPECT_EQ(f.m_view.rejected, (Lines{"pay.txt:1 " + reports + "pay.txt_1.err",
                                        "pay.txt:2 " + reports + "pay.txt_2.err"}));
    EXPECT_EQ(f.Entries("LogErr/" + kToday), (Lines{"pay.txt_1.err", "pay.txt_2.err"}));
    EXPECT_EQ(f.Entries("Error/" + kToday), (Lines{"pay.txt", "pay.txt_1"}));
    const std::string error = f.Path("Error/" + kToday + "/");
    EXPECT_EQ(f.m_view.rejectedMoves, (Lines{reports + "pay.txt_1.err -> " + error + "pay.txt",
                                             reports + "pay.txt_2.err -> " + error + "pay.txt_1"}));
    // RejectedFileOf maps the second report to the renamed copy, not to pay.txt.
    EXPECT_EQ(cycle::RejectedFileOf(f.Module().Folders(), reports + "pay.txt_2.err"),
              error + "pay.txt_1");
    EXPECT_EQ(f.Entries("In"), Lines{});
    EXPECT_EQ(LastStatisticsRow(f.Module()), "12.12.2026 2 0 2");
}

TEST(ProcessingCycle, TargetFolderAndNameFollowOutAsDateAndFile)
{
    const struct {
        const char* name;
        bool outAsDate;
        bool byAccount;
        const char* folder;
        Lines names;
    } cases[] = {
        {"own names in Out", false, false, "Out", {"a.txt", "b.txt"}},
        {"dated folder", true, false, "Out/12.12.2026", {"a.txt", "b.txt"}},
        {"by account",
         false,
         true,
         "Out",
         {"KZ817225948331192896.txt", "KZ817225948331192896.txt_1"}},
    };
    // Each case runs in a fresh fixture; with File on, both deliveries carry the same payer
    // account, so the second target gets "_1" after ".txt".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data::TProcSettings settings;
        settings.OUTASDATE = c.outAsDate;
        settings.File = c.byAccount;
        CycleFixture f(settings);
        f.Deliver("a.txt", PaymentFile(1));
        f.Run();
        f.Deliver("b.txt", PaymentFile(1));
        f.Run();
        EXPECT_EQ(f.Entries(c.folder), c.names);
        EXPECT_EQ(f.m_view.accepted, (Lines{"a.txt", "b.txt"}));
    }
}

TEST(ProcessingCycle, FirstRejectedFileOfTheDayAppendsItsRow)
{
    CycleFixture f;
    // Moving the clock a day on between runs must start a new statistics row holding only the
    // rejected file, leaving the previous day's row as the first of two.
    f.m_clock.Set(kz::LocalTime(2026, 12, 11, 10, 0, 0));
    f.Deliver("a.txt", PaymentFile(1));
    f.Run();
    f.m_clock.Set(kz::LocalTime(2026, 12, 12, 10, 0, 0));
    f.Deliver("b.txt", PaymentFile(2, {Fault::BadIin}));
    f.Run();
    EXPECT_EQ(LastStatisticsRow(f.Module()), "12.12.2026 1 0 1");
    EXPECT_EQ(f.Module().Table(data::TableId::Statistic)->RecordCount(), 2);
}

TEST(ProcessingCycle, PaymentDateLine)
{
    const struct {
        const char* name;
        std::string from, to, line;
    } cases[] = {
        {"missing", "/DATE/260305\r\n", "", "-|Дата платежа: 30.12.1899"},
        {"not a date", "/DATE/260305", "/DATE/991332", "-|Дата платежа: "},
        {"1999", "/DATE/260305", "/DATE/990305", "-|Дата платежа: 05.03.1999"},
    };
    // The "missing" case removes the whole DATE line with its CR LF and shows 30.12.1899; an
    // unreadable date shows nothing after the colon; year 99 reads as 1999.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CycleFixture f;
        f.Deliver("a.txt", Replaced(PaymentFile(1), c.from, c.to));
        f.Run();
        const Lines& monitor = f.m_view.monitor;
        EXPECT_NE(std::ranges::find(monitor, c.line), monitor.end());
    }
}

TEST(ProcessingCycle, Utf8FileNoteOnMonitorOnly)
{
    CycleFixture f;
    f.Deliver("u.txt", PaymentFile(1, {Fault::Utf8Bom}));
    f.Run();
    // The verdict is third from the end because two blank lines follow it; the UTF note shows on
    // the monitor only, while the protocol ends with the plain verdict and "***".
    EXPECT_EQ(f.m_view.monitor.at(f.m_view.monitor.size() - 3),
              "r|Файл  ОТВЕРГНУТ (кодировка UTF/unicode не поддерживается)");
    const std::string protocol = ReadBytes(f.Path("Log/" + kToday + ".log"));
    EXPECT_TRUE(protocol.ends_with(kz::Cp1251("Файл  ОТВЕРГНУТ \r\n***\r\n"))) << protocol;
}

// The bank's ":50:" value decides the target name with File on; a "/" in it
// must not lead out of the target folder.
TEST(ProcessingCycle, PayerAccountNeverLeadsOutOfTheTargetFolder)
{
    data::TProcSettings settings;
    settings.File = true;
    CycleFixture f(settings);
    // PayerAccount keeps only the part after the last "/", so "/D/../../evil" names evil.txt
    // inside Error and nothing appears in the program folder.
    f.Deliver("a.txt", WithPayer("/D/../../evil"));
    f.Run();
    EXPECT_EQ(f.Entries("Error/" + kToday), Lines{"evil.txt"});
    EXPECT_EQ(f.m_view.rejectedMoves, Lines{f.Path("LogErr/" + kToday + "/a.txt_1.err") + " -> " +
                                            f.Path("Error/" + kToday + "/evil.txt")});
    EXPECT_FALSE(fs::exists(f.Path("evil.txt")));
}

// A failed move with DEBUG off ends the cycle once: processing stops with the
// failure notice, the user log keeps the error, and the file stays in In.
TEST(ProcessingCycle, FailedMoveStopsProcessingWithNotice)
{
    CycleFixture f;
    // DirOut is pointed where the copy fails, as the expected message shows.
    f.Module().Folders().DirOut = f.Path("config.ini/Out");
    f.Deliver("a.txt", PaymentFile(1));
    const cycle::CycleResult result = f.Run();
    ASSERT_TRUE(result.error);
    const std::string message = "Не удалось скопировать файл " + f.Path("config.ini/Out/a.txt");
    EXPECT_EQ(result.error->Utf8(), message);
    EXPECT_EQ(f.m_view.stops, 1);
    // The failure notice is the last four monitor lines, all marked r.
    const Lines tail(f.m_view.monitor.end() - 4, f.m_view.monitor.end());
    EXPECT_EQ(tail, (Lines{"r| ", "r|В процессе работы программы произошла ошибка. ",
                           "r|Рекомендуем перезапустить программу. ", "r| "}));
    EXPECT_TRUE(kz::Utf8FromCp1251(ReadBytes(f.Path("Log/UserLog.log")))
                    .ends_with(" ; " + message + "\r\n"));
    EXPECT_EQ(f.Entries("In"), Lines{"a.txt"});
}

// A listed file that cannot be read (here a dangling link) is a cycle error,
// never an accepted file with no errors.
TEST(ProcessingCycle, UnreadableFileIsNeverAccepted)
{
    CycleFixture f;
    // A symlink to a missing file is listed in In but cannot be read.
    fs::create_symlink(f.Path("nowhere.txt"), f.Path("In/gone.txt"));
    const cycle::CycleResult result = f.Run();
    EXPECT_TRUE(result.error);
    EXPECT_EQ(f.Cycle().Counters().accepted, 0);
    EXPECT_TRUE(f.m_view.accepted.empty());
    EXPECT_EQ(f.m_view.stops, 1);
}

TEST(ProcessingCycle, FolderNamedTxtIsLeftAlone)
{
    data::TProcSettings settings;
    settings.END = true;
    CycleFixture f(settings);
    // A folder whose name ends in .txt is not taken and stays in In.
    fs::create_directory(f.Path("In/old.txt"));
    const cycle::CycleResult result = f.Run();
    EXPECT_EQ(result.filesTaken, 0);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(f.Entries("In"), Lines{"old.txt"});
    EXPECT_EQ(f.m_view.stops, 1);
}

TEST(ProcessingCycle, FileStillBeingWrittenWaitsForALaterCycle)
{
    CycleFixture f;
    // With real-time waits a freshly written file counts as waiting and stays in In; backdating
    // its write time by two seconds is enough for the next run to take it.
    f.Cycle().SetRealTimeWaits(true);
    f.Deliver("a.txt", PaymentFile(1));
    const cycle::CycleResult early = f.Run();
    EXPECT_EQ(early.filesTaken, 0);
    EXPECT_EQ(early.filesWaiting, 1);
    EXPECT_EQ(f.Entries("In"), Lines{"a.txt"});
    fs::last_write_time(f.Path("In/a.txt"),
                        fs::file_time_type::clock::now() - std::chrono::seconds(2));
    EXPECT_EQ(f.Run().filesTaken, 1);
    EXPECT_EQ(f.Entries("Out"), Lines{"a.txt"});
}

TEST(ProcessingCycle, NoCycleStartsWhileOneRuns)
{
    CycleFixture f;
    f.Deliver("a.txt", PaymentFile(1));
    std::vector<int> nested;
    // Every monitor line starts a nested Run; each must take nothing, so nested holds one zero per
    // monitor line.
    f.m_view.onMonitorLine = [&] { nested.push_back(f.Run().filesTaken); };
    EXPECT_EQ(f.Run().filesTaken, 1);
    EXPECT_EQ(nested, std::vector<int>(f.m_view.monitor.size(), 0));
}

// A name may hold CR and LF here; shown as is, it would forge lines such as
// a verdict in the protocol and on the monitor.
TEST(ProcessingCycle, ControlCharactersOfANameShowAsQuestionMarks)
{
    CycleFixture f;
    f.Deliver("evil\r\nФайл  ПРИНЯТ\r\nx.txt", PaymentFile(1, {Fault::BadIin}));
    f.Run();
    const std::string shown = "evil??Файл  ПРИНЯТ??x.txt";
    const std::string protocol = kz::Utf8FromCp1251(ReadBytes(f.Path("Log/" + kToday + ".log")));
    EXPECT_EQ(protocol.find("\r\nФайл  ПРИНЯТ"), std::string::npos);
    EXPECT_NE(protocol.find("Приём из файла:\r\n" + shown + "\r\n"), std::string::npos);
    EXPECT_EQ(f.m_view.monitor.at(1), "b|" + shown + "  (обнаружена кодировка: WIN)");
    const std::string report = f.Path("LogErr/" + kToday + "/evil\r\nФайл  ПРИНЯТ\r\nx.txt_1.err");
    EXPECT_EQ(f.m_view.rejected, Lines{shown + ":1 " + report});
    EXPECT_NE(kz::Utf8FromCp1251(ReadBytes(report)).find(shown + "\r\n"), std::string::npos);
    EXPECT_EQ(f.Entries("Error/" + kToday), Lines{"evil\r\nФайл  ПРИНЯТ\r\nx.txt"});
}

TEST(ProcessingCycle, ProtocolThatCannotBeWrittenIsToldOnceAndTheFileStillTaken)
{
    CycleFixture f;
    const std::string protocol = f.Path("Log/" + kToday + ".log");
    fs::create_directory(protocol); // no file can be opened in its place, not even by root
    f.Deliver("a.txt", PaymentFile(1));
    const cycle::CycleResult result = f.Run();
    // Lost protocol lines are flagged in the result, yet the file is still accepted and counted.
    EXPECT_TRUE(result.logLinesLost);
    EXPECT_FALSE(result.error);
    EXPECT_EQ(f.Entries("Out"), Lines{"a.txt"});
    EXPECT_EQ(LastStatisticsRow(f.Module()), "12.12.2026 1 1 0");
    const std::string told = "Не удалось записать протокол работы в файл ";
    // The write failure is told on the monitor once, not once per lost line, and is also kept in
    // UserLog.log.
    EXPECT_EQ(std::count_if(f.m_view.monitor.begin(), f.m_view.monitor.end(),
                            [&](const std::string& line) { return line.starts_with("r|" + told); }),
              1);
    EXPECT_NE(kz::Utf8FromCp1251(ReadBytes(f.Path("Log/UserLog.log"))).find(told),
              std::string::npos);

    // A second run with nothing to take writes no line, so nothing is lost and the monitor stays
    // empty.
    f.m_view.monitor.clear();
    EXPECT_FALSE(f.Run().logLinesLost) << "a cycle that takes nothing loses no line";
    EXPECT_TRUE(f.m_view.monitor.empty());
}

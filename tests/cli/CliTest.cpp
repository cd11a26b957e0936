/*
 * Drives the mt102check command line in-process against a fresh copy of the program folder for
 * each test, with a fixed moment passed to every run. Files are delivered into In with their write
 * time set back so a cycle takes them at once; the generator makes either valid files or files
 * carrying one chosen fault. The tests check exit statuses, the exact Russian text on standard
 * output and error, and the files and logs left by checking, processing, requeueing and finding
 * payments in the index.
 */
#include "Commands.h"
#include "Mt102Generator.h"
#include "kz/Cp1251Text.h"
#include "support/ProgramFolderLayout.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

using data::test::ReadBytes;
using data::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Every run is told this moment, so the dated folder and log names below follow from it.
const char* const kNow = "2026-12-12T10:00:00";

// A copy of the delivered program folder; runs mt102check in-process on it.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override { data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, m_program.Dir()); }

    int Run(std::vector<std::string> args)
    {
        // Both streams are emptied so each check sees only this run's output.
        m_out.str({});
        m_err.str({});
        // The options go after the subcommand: Run({"check", f}) runs check --program-dir DIR
        // --now kNow f.
        args.insert(args.begin() + 1, {"--program-dir", m_program.Dir(), "--now", kNow});
        return cli::RunMt102check(args, "/nonexistent", m_out, m_err);
    }

    // A generated file in In, old enough to be taken at once.
    std::string Deliver(const std::string& name, mt102gen::Options options = {})
    {
        const std::string path = m_program / ("In/" + name);
        WriteBytes(path, mt102gen::Generate(options).bytes);
        // Five seconds in the past is old enough for the next cycle to take the file at once.
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(5));
        return path;
    }

    // The four delivered sample files in In, taken by the next cycle.
    void DeliverSamples()
    {
        // Every file in the samples folder is copied, so that folder's contents fix the counts the
        // find tests expect.
        for (const auto& sample : fs::directory_iterator(MT102_SAMPLES_DIR)) {
            const fs::path path = m_program / ("In/" + sample.path().filename().string());
            fs::copy_file(sample.path(), path);
            fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(5));
        }
    }

    data::test::TestFolder m_program;
    std::ostringstream m_out, m_err;
};

// Generator defaults, apart from the one given fault.
mt102gen::Options Faulty(mt102gen::Fault fault)
{
    mt102gen::Options options;
    options.faults = {fault};
    return options;
}

} // namespace

TEST_F(CliTest, CheckExitStatus)
{
    const std::string valid = Deliver("valid.txt");
    const std::string faulty = Deliver("faulty.txt", Faulty(mt102gen::Fault::BadIin));
    // The status follows the worst result: 0 when all are accepted, 1 once a file is rejected, and
    // 2 once an argument cannot be checked, even with a rejected file beside it.
    EXPECT_EQ(Run({"check", valid}), 0);
    EXPECT_EQ(Run({"check", valid, faulty}), 1);
    EXPECT_EQ(Run({"check", valid, m_program / "missing.txt", faulty}), 2);
    EXPECT_EQ(m_err.str(),
              "Файл не найден или не является файлом: " + m_program / "missing.txt" + "\n");
    // A folder is not a file and gives 2, as do an unknown option and a program folder with no
    // CONFIG.
    EXPECT_EQ(Run({"check", m_program / "In"}), 2);
    EXPECT_EQ(Run({"check", "--bogus", valid}), 2);
    fs::remove_all(m_program / "CONFIG");
    EXPECT_EQ(Run({"check", valid}), 2);
    // The last run, with CONFIG gone, writes nothing to standard output.
    EXPECT_EQ(m_out.str(), "");
}

TEST_F(CliTest, JsonOfAValidFileOfEachKind)
{
    // Kinds 0 to 5 are each delivered under the same name, each one overwriting the file before
    // it.
    for (int kind = 0; kind < 6; ++kind) {
        SCOPED_TRACE(kind);
        mt102gen::Options options;
        options.kind = mt102gen::Kind(kind);
        const std::string file = Deliver("k.txt", options);
        ASSERT_EQ(Run({"check", "--json", file}), 0) << m_out.str();
        const auto json = nlohmann::json::parse(m_out.str());
        EXPECT_EQ(json["file"], file);
        EXPECT_EQ(json["accepted"], true);
        EXPECT_EQ(json["errorCount"], 0);
        EXPECT_EQ(json["codePage"], "WIN");
        EXPECT_EQ(json["errors"], nlohmann::json::array());
        EXPECT_EQ(json["report"][1], "Имя принимаемого файла - " + file);
    }
}

TEST_F(CliTest, JsonErrorsCarryCodeEntryAndText)
{
    const std::string file = Deliver("f.txt", Faulty(mt102gen::Fault::BadIin));
    ASSERT_EQ(Run({"check", "--json", file}), 1);
    const auto json = nlohmann::json::parse(m_out.str());
    EXPECT_EQ(json["accepted"], false);
    ASSERT_EQ(json["errors"].size(), 1u);
    const auto& error = json["errors"][0];
    // The generator tells which code its fault should raise, and the error's text must be one of
    // the report's lines.
    EXPECT_EQ(error["code"], mt102gen::ExpectedCode(mt102gen::Fault::BadIin));
    const auto& report = json["report"];
    EXPECT_NE(std::find(report.begin(), report.end(), error["text"]), report.end());
}

// The 1251 output is the very report the cycle saves for the file.
TEST_F(CliTest, Cp1251OutputIsTheSavedReport)
{
    const std::string file = Deliver("f.txt", Faulty(mt102gen::Fault::BadIin));
    ASSERT_EQ(Run({"check", "--cp1251", file}), 1);
    const std::string bytes = m_out.str();
    // The same file is checked three ways: the --cp1251 bytes equal the saved report plus CRLF,
    // and the UTF-8 output equals that report converted, with each CR dropped, plus LF.
    ASSERT_EQ(Run({"check", file}), 1);
    const std::string utf8 = m_out.str();
    ASSERT_EQ(Run({"process", "--once"}), 0) << m_err.str();
    // The report is named after the file with _1.err, under LogErr in the run's dated folder.
    const std::string report = ReadBytes(m_program / "LogErr/12.12.2026/f.txt_1.err");
    EXPECT_EQ(bytes, report + "\r\n");
    std::string lf = kz::Utf8FromCp1251(report);
    std::erase(lf, '\r');
    EXPECT_EQ(utf8, lf + "\n");
}

TEST_F(CliTest, ProcessPrintsMonitorAndStopsWhenInIsEmpty)
{
    Deliver("a.txt");
    EXPECT_EQ(Run({"process"}), 0) << m_err.str();
    // Processing stops once In is empty, so one delivered file gives one monitor block, ending in
    // two lines of a single space.
    EXPECT_EQ(m_out.str(), "Приём из файла:\n"
                           "a.txt  (обнаружена кодировка: WIN)\n"
                           "Наименование предприятия: ТОО \"ДАЛА СЕРВИС\"\n"
                           "Номер платежного поручения: 1\n"
                           "Тип : Пенcионные отчисления (010)\n"
                           "Контрольная сумма : 185033450\n"
                           "Дата платежа: 05.03.2026\n"
                           "Файл  ПРИНЯТ\n \n \n");
    // The accepted file ends up in Out under its own name.
    EXPECT_TRUE(fs::exists(m_program / "Out/a.txt"));
}

// The bank corrects a rejected file: returned beside a newer file of the same
// name, it is taken by the next cycle and accepted; its report stays, and the
// protocol tells the return before the new verdict.
TEST_F(CliTest, RequeuedFileIsTakenAgainAndAcceptedOnceCorrected)
{
    Deliver("pay.txt", Faulty(mt102gen::Fault::BadIin));
    ASSERT_EQ(Run({"process"}), 0) << m_err.str();
    // The rejected file in Error is overwritten with a valid one, as if corrected, and set back in
    // time so the cycle takes it.
    const std::string rejected = m_program / "Error/12.12.2026/pay.txt";
    WriteBytes(rejected, mt102gen::Generate({}).bytes);
    fs::last_write_time(rejected, fs::file_time_type::clock::now() - std::chrono::seconds(5));
    mt102gen::Options other;
    other.seed = 2;
    // A newer pay.txt already in In makes requeue return the rejected file as pay_1.txt.
    Deliver("pay.txt", other);

    ASSERT_EQ(Run({"requeue", rejected}), 0) << m_err.str();
    const std::string returned = m_program / "In/pay_1.txt";
    const std::string line = "Файл возвращён в обработку: " + rejected + " -> " + returned;
    EXPECT_EQ(m_out.str(), line + "\n");
    // Requeue moves the file rather than leaving a copy behind.
    EXPECT_FALSE(fs::exists(rejected));
    ASSERT_EQ(Run({"process"}), 0) << m_err.str();
    EXPECT_TRUE(fs::exists(m_program / "Out/pay_1.txt"));
    EXPECT_TRUE(fs::exists(m_program / "Out/pay.txt"));
    EXPECT_TRUE(fs::exists(m_program / "LogErr/12.12.2026/pay.txt_1.err"));
    const std::string protocol = ReadBytes(m_program / "Log/12.12.2026.log");
    // The protocol holds CP1251 text with CRLF lines; the requeue line must come before the line
    // naming pay_1.txt, and no rejection verdict may follow it.
    const std::size_t told = protocol.find(kz::Cp1251(line) + "\r\n");
    ASSERT_NE(told, std::string::npos) << protocol;
    const std::size_t taken = protocol.find("\r\npay_1.txt\r\n", told);
    ASSERT_NE(taken, std::string::npos) << protocol;
    EXPECT_EQ(protocol.find(kz::Cp1251("Файл  ОТВЕРГНУТ"), told), std::string::npos);
    // The requeue is also written to the user log.
    EXPECT_NE(ReadBytes(m_program / "Log/UserLog.log").find(kz::Cp1251(line)), std::string::npos);
}

TEST_F(CliTest, RequeueOfAVanishedFileIsRefusedAndTheOthersGoOn)
{
    Deliver("pay.txt", Faulty(mt102gen::Fault::BadIin));
    ASSERT_EQ(Run({"process"}), 0) << m_err.str();
    const std::string gone = m_program / "Error/12.12.2026/gone.txt";
    // The missing file gives status 1 and an error line, yet the existing file named after it is
    // still returned to In.
    EXPECT_EQ(Run({"requeue", gone, m_program / "Error/12.12.2026/pay.txt"}), 1);
    EXPECT_EQ(m_err.str(), "Ошибка: Файл не найден, он уже перенесён или удалён: " + gone + "\n");
    EXPECT_TRUE(fs::exists(m_program / "In/pay.txt"));
}

TEST_F(CliTest, ProcessCycleErrorGivesStatusOne)
{
    Deliver("a.txt");
    // Out becomes an ordinary empty file, so copying into Out fails during the cycle.
    fs::remove(m_program / "Out");
    WriteBytes(m_program / "Out", "");
    EXPECT_EQ(Run({"process"}), 1);
    EXPECT_EQ(m_err.str(), "Ошибка: Не удалось скопировать файл " + m_program / "Out/a.txt" + "\n");
    // The file whose copy failed stays in In.
    EXPECT_TRUE(fs::exists(m_program / "In/a.txt"));
}

// With DEBUG on, a failed move only stops processing: that is no success.
TEST_F(CliTest, ProcessStoppedByAFailureGivesStatusOne)
{
    // With DEBUG=1 under [CLR], the run reports only that processing stopped, not the copy error,
    // and still gives status 1.
    WriteBytes(m_program / "config.ini", "[CLR]\r\nDEBUG=1\r\n");
    Deliver("a.txt");
    fs::remove(m_program / "Out");
    WriteBytes(m_program / "Out", "");
    EXPECT_EQ(Run({"process"}), 1);
    EXPECT_EQ(m_err.str(), "Ошибка: обработка остановлена после сбоя\n");
    EXPECT_TRUE(fs::exists(m_program / "In/a.txt"));
}

// The delivered samples and a faulty file, processed: the index answers by
// IIN with the whole entry as JSON, keeps the entries of the rejected file
// under their verdict, and the table ends with the entries' number and total.
TEST_F(CliTest, FindAnswersFromTheIndexOfProcessedSamples)
{
    DeliverSamples();
    mt102gen::Options faulty = Faulty(mt102gen::Fault::BadIin);
    // Two entries, both kept in the index as rejected under the file's Error path.
    faulty.entries = 2;
    Deliver("faulty.txt", faulty);
    ASSERT_EQ(Run({"process"}), 0) << m_err.str();

    ASSERT_EQ(Run({"find", "--json", "--iin", "980105311455"}), 0) << m_err.str();
    // The JSON result is an array of whole entries; amounts are strings with two decimals.
    EXPECT_EQ(nlohmann::json::parse(m_out.str()),
              nlohmann::json({{{"file", m_program / "Out/pension_ok.txt"},
                               {"verdict", "accepted"},
                               {"received", "12.12.2026"},
                               {"sender", "ТОО \"ДАЛА СЕРВИС\""},
                               {"sender_idn", "940140661246"},
                               {"payment_number", "2"},
                               {"entry", 1},
                               {"iin", "980105311455"},
                               {"surname", "ОМАРОВА"},
                               {"name", "ИВАН"},
                               {"patronymic", "СЕРИКОВИЧ"},
                               {"birth_date", "19980105"},
                               {"amount", "96993.00"},
                               {"period", "022026"}}}));

    ASSERT_EQ(Run({"find", "--json"}), 0) << m_err.str();
    std::map<std::string, std::vector<std::string>> verdicts;
    for (const auto& entry : nlohmann::json::parse(m_out.str()))
        verdicts[entry["file"]].push_back(entry["verdict"]);
    // Only these three files hold entries: three accepted in each of two samples and two rejected
    // in the faulty file.
    const std::vector<std::string> accepted(3, "accepted");
    EXPECT_EQ(verdicts, (std::map<std::string, std::vector<std::string>>{
                            {m_program / "Out/judges_penalty_ok.txt", accepted},
                            {m_program / "Out/pension_ok.txt", accepted},
                            {m_program / "Error/12.12.2026/faulty.txt", {"rejected", "rejected"}},
                        }));

    // Searched by sender IDN, the text table ends with the count and total of the three entries;
    // each row starts with the received date, the path relative to the program folder and the
    // verdict.
    ASSERT_EQ(Run({"find", "--sender", "940140661246"}), 0) << m_err.str();
    EXPECT_TRUE(m_out.str().ends_with("\nНайдено записей: 3, сумма 174352.00\n")) << m_out.str();
    EXPECT_NE(m_out.str().find("\n12.12.2026   Out/pension_ok.txt  Принят  "), std::string::npos)
        << m_out.str();
}

// As grep: 1 when nothing is found, 2 when there is no index to search or it
// cannot be read, each told in Russian.
TEST_F(CliTest, FindExitStatusWhenNothingOrNoIndex)
{
    DeliverSamples();
    ASSERT_EQ(Run({"process"}), 0) << m_err.str();
    // Nothing found gives status 1: a message in text mode, an empty array in JSON, and nothing on
    // standard error.
    EXPECT_EQ(Run({"find", "--iin", "000000000000"}), 1);
    EXPECT_EQ(m_out.str(), "Ничего не найдено.\n");
    EXPECT_EQ(Run({"find", "--json", "--period", "012000"}), 1);
    EXPECT_EQ(m_out.str(), "[]\n");
    EXPECT_EQ(m_err.str(), "");

    const std::string index = m_program / "Index/payments.sqlite";
    // Without the Index folder, find gives 2 and tells how to create the index, but does not
    // create it itself.
    fs::remove_all(m_program / "Index");
    EXPECT_EQ(Run({"find"}), 2);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), "Индекс платежей не найден: " + index +
                               "\nЕго создаёт команда mt102check index --update, затем его ведёт "
                               "каждый цикл обработки.\n");
    EXPECT_FALSE(fs::exists(index));

    fs::create_directory(m_program / "Index");
    // A file of 4096 'x' bytes is no readable index, so find gives 2 and the message ends by
    // pointing to a rebuild.
    WriteBytes(index, std::string(4096, 'x'));
    EXPECT_EQ(Run({"find", "--json"}), 2);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_TRUE(m_err.str().starts_with("Ошибка: ")) << m_err.str();
    EXPECT_TRUE(m_err.str().ends_with("\nСоздать индекс заново: mt102check index --rebuild\n"))
        << m_err.str();
}

// A file put into Out by hand and one taken away: the index learns both from
// index --update, and find then names only what is there.
TEST_F(CliTest, IndexUpdateLearnsFilesChangedByHand)
{
    DeliverSamples();
    ASSERT_EQ(Run({"process"}), 0) << m_err.str();
    // One file is added to Out by hand and one is taken away, with no cycle between.
    fs::copy_file(m_program / "Out/pension_ok.txt", m_program / "Out/by_hand.txt");
    fs::remove(m_program / "Out/pension_ok.txt");

    ASSERT_EQ(Run({"index", "--update"}), 0) << m_err.str();
    // The counts are of files: one added and one removed.
    EXPECT_EQ(m_out.str(), "Индекс обновлён: добавлено файлов 1, удалено 1, не прочитано 0\n");
    EXPECT_EQ(m_err.str(), "");
    ASSERT_EQ(Run({"find", "--json", "--iin", "980105311455"}), 0) << m_err.str();
    const auto found = nlohmann::json::parse(m_out.str());
    ASSERT_EQ(found.size(), 1u) << m_out.str();
    // The entry now points at the copy and is still accepted.
    EXPECT_EQ(found[0]["file"], m_program / "Out/by_hand.txt");
    EXPECT_EQ(found[0]["verdict"], "accepted");

    // A second update with nothing changed reports zero for each count.
    ASSERT_EQ(Run({"index", "--update"}), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), "Индекс обновлён: добавлено файлов 0, удалено 0, не прочитано 0\n");
}

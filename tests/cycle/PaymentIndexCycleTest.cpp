// The payment index as the cycle, a return and the update keep it.
#include "cycle/PaymentIndexUpdate.h"
#include "cycle/RequeueFile.h"
#include "kz/CodePages.h"
#include "kz/Cp1251Text.h"
#include "support/CycleFixture.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/time.h>
#include <thread>

// Queries are written with designated initializers, naming only the fields asked.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace cycle::test;
using data::test::ReadBytes;
using data::test::WriteBytes;
using mt102gen::Fault;
using payments::PaymentQuery;
using Lines = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

kz::Date Day(unsigned day)
{
    return kz::Date{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{day}};
}

// The value of the first line beginning with `prefix` from `from` on.
std::string ValueAfter(const std::string& bytes, const std::string& prefix, std::size_t from = 0)
{
    const auto at = bytes.find(prefix, from) + prefix.size();
    return bytes.substr(at, bytes.find("\r\n", at) - at);
}

std::string FirstEntryValue(const std::string& bytes, const std::string& prefix)
{
    return ValueAfter(bytes, prefix, bytes.find(":21:"));
}

// `bytes` with the value of the first line beginning with `prefix` from `from` on replaced.
std::string WithValue(std::string bytes, const std::string& prefix, const std::string& value,
                      std::size_t from = 0)
{
    const auto at = bytes.find(prefix, from) + prefix.size();
    return bytes.replace(at, bytes.find("\r\n", at) - at, value);
}

std::string WithFirstEntryValue(const std::string& bytes, const std::string& prefix,
                                const std::string& value)
{
    return WithValue(bytes, prefix, value, bytes.find(":21:"));
}

std::string Generated(int seed, bool dos, std::vector<Fault> faults = {})
{
    mt102gen::Options options;
    options.seed = std::uint32_t(seed);
    options.entries = 2;
    options.dos = dos;
    options.faults = std::move(faults);
    return mt102gen::Generate(options).bytes;
}

std::vector<payments::FoundPayment> Find(CycleFixture& f, const PaymentQuery& query)
{
    return payments::PaymentIndex(f.m_folder.Dir()).Find(query);
}

// "file:entry" of every payment found, in order.
Lines Found(CycleFixture& f, const PaymentQuery& query)
{
    Lines found;
    for (const payments::FoundPayment& payment : Find(f, query))
        found.push_back(payment.path.filename().string() + ":" +
                        std::to_string(payment.entry.number));
    return found;
}

// Out has no dated folders: the update takes a file's day from its last
// change, which is real time, not the test's clock.
void ChangedOn(const std::string& path, unsigned day)
{
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = int(day);
    local.tm_hour = 12;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
}

std::vector<fs::path> IndexedPaths(CycleFixture& f)
{
    return payments::PaymentIndex(f.m_folder.Dir()).IndexedPaths();
}

cycle::IndexUpdateResult Update(CycleFixture& f,
                                cycle::IndexUpdateMode mode = cycle::IndexUpdateMode::Update)
{
    return cycle::UpdatePaymentIndex(cycle::IndexUpdateSourceOf(f.Module()), f.m_clock, mode, {});
}

// Three files, one of each code page: KZ-1048 with Kazakh letters taken on
// the 11th, then a rejected 1251 one and an 866 one on the 12th.
class CycleIndexTest : public testing::Test {
protected:
    CycleIndexTest()
    {
        kz1048 = WithFirstEntryValue(Generated(11, false), "/FM/", kz::Kz1048("ҚАСЫМОВА"));
        kz1048 = WithValue(kz1048, "/NAME/", kz::Kz1048("ТОО АҚ ЖОЛ"));
        cp1251 = WithFirstEntryValue(Generated(12, false, {Fault::BadBic}), "/FM/",
                                     kz::Cp1251("ЛЕОНОВА"));
        cp866 = WithFirstEntryValue(Generated(13, true), "/FM/",
                                    kz::AnsiToOem(kz::Cp1251("СИДОРЕНКО")));
        cp866 = WithFirstEntryValue(cp866, "/PERIOD/", "012026");
        f.m_clock.Set(kz::LocalTime(2026, 12, 11, 10));
        f.Deliver("kz.txt", kz1048);
        f.Run();
        f.m_clock.Set(kz::LocalTime(2026, 12, 12, 10));
        f.Deliver("win.txt", cp1251);
        f.Deliver("dos.txt", cp866);
        f.Run();
    }

    CycleFixture f;
    std::string kz1048, cp1251, cp866;
};

TEST_F(CycleIndexTest, EveryEntryTakenIsFoundByEachField)
{
    EXPECT_EQ(f.m_view.rejected.size(), 1u);
    const struct {
        const char* name;
        PaymentQuery query;
        Lines expected;
    } cases[] = {
        {"IIN, KZ-1048", {.iin = FirstEntryValue(kz1048, "/IDN/")}, {"kz.txt:1"}},
        {"IIN, 1251 rejected", {.iin = FirstEntryValue(cp1251, "/IDN/")}, {"win.txt:1"}},
        {"IIN, 866", {.iin = FirstEntryValue(cp866, "/IDN/")}, {"dos.txt:1"}},
        {"surname with Kazakh letters in small letters", {.surname = "қасымова"}, {"kz.txt:1"}},
        {"beginning of a 1251 surname", {.surname = "Леонов"}, {"win.txt:1"}},
        {"866 surname", {.surname = "сидоренко"}, {"dos.txt:1"}},
        {"sender's name with Kazakh letters", {.sender = "ақ жол"}, {"kz.txt:1", "kz.txt:2"}},
        {"sender's IDN", {.sender = ValueAfter(cp866, "/IDN/")}, {"dos.txt:1", "dos.txt:2"}},
        {"period", {.period = "012026"}, {"dos.txt:1"}},
        {"amount", {.amount = FirstEntryValue(cp866, ":32B:KZT")}, {"dos.txt:1"}},
        {"received up to the 11th", {.receivedTo = Day(11)}, {"kz.txt:1", "kz.txt:2"}},
        {"received from the 12th",
         {.receivedFrom = Day(12)},
         {"win.txt:1", "win.txt:2", "dos.txt:1", "dos.txt:2"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(f, c.query), c.expected) << c.name;
}

TEST_F(CycleIndexTest, FoundEntryTellsItsFileVerdictAndNamesDecoded)
{
    const auto kz = Find(f, {.surname = "ҚАСЫМОВА"});
    ASSERT_EQ(kz.size(), 1u);
    EXPECT_EQ(kz[0].entry.surname, "ҚАСЫМОВА");
    EXPECT_EQ(kz[0].senderName, "ТОО АҚ ЖОЛ");
    EXPECT_TRUE(kz[0].accepted);
    EXPECT_EQ(kz[0].path, f.Path("Out/kz.txt"));
    EXPECT_EQ(kz[0].received, Day(11));
    const auto dos = Find(f, {.surname = "СИДОРЕНКО"});
    ASSERT_EQ(dos.size(), 1u);
    EXPECT_EQ(dos[0].entry.surname, "СИДОРЕНКО");
    EXPECT_EQ(dos[0].entry.name, kz::Utf8FromCp1251(kz::OemToAnsi(FirstEntryValue(cp866, "/NM/"))));
    const auto win = Find(f, {.surname = "ЛЕОНОВА"});
    ASSERT_EQ(win.size(), 1u);
    EXPECT_FALSE(win[0].accepted);
    EXPECT_EQ(win[0].path, f.Path("Error/12.12.2026/win.txt"));
    EXPECT_EQ(win[0].reportPath, f.Path("LogErr/12.12.2026/win.txt_1.err"));
    EXPECT_EQ(win[0].receivedName, "win.txt");
    EXPECT_EQ(payments::PaymentIndex(f.m_folder.Dir()).FileOfReport(win[0].reportPath),
              win[0].path);
}

TEST_F(CycleIndexTest, ReturnedFileIsForgotten)
{
    const fs::path rejected = f.Path("Error/12.12.2026/win.txt");
    cycle::RequeueFile(f.Module(), f.m_clock, rejected);
    const std::vector<fs::path> indexed = IndexedPaths(f);
    EXPECT_EQ(std::count(indexed.begin(), indexed.end(), rejected), 0);
    EXPECT_EQ(indexed.size(), 2u);
}

// A file that reached Out but not the index (a kill between the move and the
// index write), and one the index names that is gone: the update mends both.
TEST_F(CycleIndexTest, UpdateAddsWhatTheIndexLacksAndForgetsWhatIsGone)
{
    payments::PaymentIndex(f.m_folder.Dir()).Remove(f.Path("Out/dos.txt"));
    ChangedOn(f.Path("Out/dos.txt"), 12);
    fs::remove(f.Path("Out/kz.txt"));
    const cycle::IndexUpdateResult result = Update(f);
    EXPECT_EQ(result.added, 1u);
    EXPECT_EQ(result.removed, 1u);
    EXPECT_EQ(Found(f, {.surname = "сидоренко"}), Lines{"dos.txt:1"});
    EXPECT_EQ(Found(f, {.receivedFrom = Day(12), .receivedTo = Day(12)}).size(), 4u);
    EXPECT_EQ(Update(f).added, 0u);
}

// More files than one hold of the folder's lock reads: the update goes on
// batch after batch, its progress counted over them all.
// A file indexed under another spelling of its path (a program given the
// folder as "dir/.") is indexed once, as the folder lists it, after an update.
TEST_F(CycleIndexTest, UpdateKeepsOneSpellingOfEachPath)
{
    payments::IndexedFile file;
    file.path = f.m_folder.Dir() + "./Out/kz.txt";
    file.receivedName = "kz.txt";
    payments::PaymentIndex(f.m_folder.Dir()).Add(file);
    ASSERT_EQ(IndexedPaths(f).size(), 4u);
    Update(f);
    std::vector<fs::path> indexed = IndexedPaths(f);
    std::sort(indexed.begin(), indexed.end());
    EXPECT_EQ(indexed, (std::vector<fs::path>{f.Path("Error/12.12.2026/win.txt"),
                                              f.Path("Out/dos.txt"), f.Path("Out/kz.txt")}));
    EXPECT_EQ(Found(f, {.iin = FirstEntryValue(kz1048, "/IDN/")}), Lines{"kz.txt:1"});
}

TEST_F(CycleIndexTest, UpdateOfManyFilesReadsThemAll)
{
    constexpr std::size_t kCopies = 501;
    for (std::size_t i = 0; i < kCopies; ++i)
        fs::copy_file(f.Path("Out/dos.txt"), f.Path("Out/copy" + std::to_string(i) + ".txt"));
    std::vector<std::size_t> told;
    const cycle::IndexUpdateResult result = cycle::UpdatePaymentIndex(
        cycle::IndexUpdateSourceOf(f.Module()), f.m_clock, cycle::IndexUpdateMode::Update,
        [&](const payments::IndexProgress& progress) {
            EXPECT_EQ(progress.total, kCopies);
            told.push_back(progress.done);
        });
    EXPECT_EQ(result.added, kCopies);
    ASSERT_EQ(told.size(), kCopies);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), kCopies);
    EXPECT_EQ(Find(f, {.surname = "сидоренко"}).size(), kCopies + 1);
}

// The window's start-up: an update on a thread of its own, on a copy of what
// it reads of the module, while the program's own cycles take files. Each
// file is indexed once, whoever holds the lock first.
TEST_F(CycleIndexTest, UpdateBesideTheProgramsOwnCyclesIndexesEachFileOnce)
{
    constexpr std::size_t kCopies = 20;
    for (std::size_t i = 0; i < kCopies; ++i)
        fs::copy_file(f.Path("Out/dos.txt"), f.Path("Out/copy" + std::to_string(i) + ".txt"));
    cycle::IndexUpdateResult result;
    std::jthread update([&result, source = cycle::IndexUpdateSourceOf(f.Module()), this] {
        result = cycle::UpdatePaymentIndex(source, f.m_clock, cycle::IndexUpdateMode::Update, {});
    });
    for (const int seed : {31, 32}) {
        f.Deliver("new" + std::to_string(seed) + ".txt", PaymentFile(seed));
        // A cycle that finds the lock held takes nothing: the next one does.
        while (!f.Entries("In").empty())
            ASSERT_FALSE(f.Run().error);
    }
    update.join();
    EXPECT_EQ(result.added, kCopies);
    std::vector<fs::path> indexed = IndexedPaths(f);
    std::sort(indexed.begin(), indexed.end());
    EXPECT_EQ(std::adjacent_find(indexed.begin(), indexed.end()), indexed.end());
    EXPECT_EQ(indexed.size(), 3 + kCopies + 2);
}

TEST_F(CycleIndexTest, RebuildMakesTheSameIndexAnew)
{
    const auto before = Found(f, {});
    ChangedOn(f.Path("Out/kz.txt"), 11);
    ChangedOn(f.Path("Out/dos.txt"), 12);
    const cycle::IndexUpdateResult result = Update(f, cycle::IndexUpdateMode::Rebuild);
    EXPECT_EQ(result.added, 3u);
    EXPECT_EQ(Found(f, {}), before);
}

// Files put into a dated folder of Error by hand: the day comes from the
// folder, the report is the newest for the name.
// Each entry as the index keeps it: its texts trimmed, its number and amount
// read, the header's period for an entry without its own.
TEST(PaymentIndexCycle, EntriesKeepTheirTextsTrimmedAndTheHeadersPeriod)
{
    std::string bytes = WithFirstEntryValue(Generated(21, false), "/FM/", kz::Cp1251(" ЛЕОНОВА  "));
    bytes = WithFirstEntryValue(bytes, ":32B:", "KZT6480,5 ");
    const std::size_t second = bytes.find(":21:", bytes.find(":21:") + 1);
    const std::size_t period = bytes.find("/PERIOD/", second);
    bytes.erase(period, bytes.find("\r\n", period) + 2 - period);
    bytes.insert(bytes.find("/KNP/"), "/PERIOD/112026\r\n");
    CycleFixture f;
    f.Deliver("pay.txt", bytes);
    f.Run();
    const std::vector<payments::FoundPayment> found = Find(f, {});
    ASSERT_EQ(found.size(), 2u);
    const payments::IndexedEntry& first = found[0].entry;
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.surname, "ЛЕОНОВА");
    EXPECT_EQ(first.amount, "6480.50");
    EXPECT_EQ(first.iin, FirstEntryValue(bytes, "/IDN/"));
    EXPECT_EQ(first.period, FirstEntryValue(bytes, "/PERIOD/"));
    EXPECT_EQ(found[1].entry.number, 2);
    EXPECT_EQ(found[1].entry.period, "112026");
}

TEST(PaymentIndexUpdate, DayFromTheFolderAndTheNewestReport)
{
    CycleFixture f;
    const std::string bad = PaymentFile(2, {Fault::BadIin});
    fs::create_directories(f.Path("Error/01.12.2026"));
    fs::create_directories(f.Path("LogErr/01.12.2026"));
    WriteBytes(f.Path("Error/01.12.2026/b.txt"), bad);
    for (const char* report : {"b.txt_1.err", "b.txt_2.err", "c.txt_3.err"})
        WriteBytes(f.Path("LogErr/01.12.2026/") + report, "");
    EXPECT_EQ(Update(f).added, 1u);
    const auto found = Find(f, {.iin = FirstEntryValue(bad, "/IDN/")});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].accepted);
    EXPECT_EQ(found[0].received,
              kz::Date(std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{1}));
    EXPECT_EQ(found[0].reportPath, f.Path("LogErr/01.12.2026/b.txt_2.err"));
}

// An index that cannot be used is told once, on the monitor and in the user
// log; the files are taken all the same, and a rebuild replaces it.
TEST(PaymentIndexCycle, DamagedIndexIsToldOnceAndNeverStopsTheCycle)
{
    CycleFixture f;
    const std::string index = f.Path("Index/payments.sqlite");
    fs::create_directories(f.Path("Index"));
    WriteBytes(index, std::string(8192, 'x'));
    for (const int seed : {1, 3}) {
        f.Deliver("p" + std::to_string(seed) + ".txt", PaymentFile(seed));
        f.Run();
    }
    const std::string told = "Индекс платежей повреждён: " + index + "; его нужно построить заново";
    EXPECT_EQ(std::count(f.m_view.monitor.begin(), f.m_view.monitor.end(), "r|" + told), 1);
    const std::string userLog = kz::Utf8FromCp1251(ReadBytes(f.Path("Log/UserLog.log")));
    EXPECT_NE(userLog.find(told), std::string::npos);
    EXPECT_EQ(userLog.find(told), userLog.rfind(told));
    EXPECT_EQ(f.Entries("Out"), (Lines{"p1.txt", "p3.txt"}));

    EXPECT_THROW(Update(f), payments::DamagedIndex);
    EXPECT_EQ(Update(f, cycle::IndexUpdateMode::Rebuild).added, 2u);
    EXPECT_EQ(IndexedPaths(f).size(), 2u);
}

} // namespace

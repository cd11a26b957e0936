/*
 * Exercises the payment index on a temporary folder. The fixture writes two payment files to disk
 * and adds their entries through one PaymentIndex. Each check then opens a new PaymentIndex on the
 * same folder, so what is tested is what the index keeps between openings. Find is expected to
 * require every given query field to match, to leave out files gone from disk, and to return
 * entries in the order the expected lists spell out. Further tests cover replacing, removing, a
 * damaged or deleted index, many small additions merged by Compact, and a rebuild that others
 * cannot read until it ends.
 */
#include "payments/PaymentIndex.h"

#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

// Queries are written with designated initializers, naming only the fields asked.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace fs = std::filesystem;
using data::test::TestFolder;
using data::test::WriteBytes;
using payments::IndexedEntry;
using payments::IndexedFile;
using payments::PaymentIndex;
using payments::PaymentQuery;

namespace {

// Every date here falls in December 2026 and only the day varies, so Day(11) lies strictly between
// the two fixture files' days.
kz::Date Day(unsigned day)
{
    return kz::Date{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{day}};
}

// Fields go in by position as number, IIN, surname, name, patronymic, birth date, amount, period;
// every entry made here shares the same name, patronymic and birth date, so only the arguments
// tell entries apart.
IndexedEntry Entry(int number, std::string iin, std::string surname, std::string amount,
                   std::string period)
{
    return {number,      std::move(iin), std::move(surname), "Әсел",
            "Маратовна", "19980105",     std::move(amount),  std::move(period)};
}

// Two files on disk and in the index: an accepted one of the 10th from
// «Дала сервис», a rejected one of the 12th from «Банк Ақ».
class PaymentIndexTest : public testing::Test {
protected:
    PaymentIndexTest()
    {
        // Both folders must exist before WriteBytes puts the files in them; no LogErr folder is
        // made, so the rejected file's report path is only a value the index stores, never a file
        // on disk.
        fs::create_directories(folder / "Out");
        fs::create_directories(folder / "Error/12.12.2026");
        accepted.path = folder / "Out/a.txt";
        accepted.receivedName = "a.txt";
        // The size is only a recorded value: the file written below holds one byte.
        accepted.size = 300;
        accepted.received = Day(10);
        accepted.accepted = true;
        accepted.senderName = "ТОО \"Дала сервис\"";
        accepted.senderIdn = "940140661246";
        accepted.paymentNumber = "2";
        accepted.paymentDate = "261210";
        // The total is the sum of the two entries' amounts, 8500.00 plus 100.50.
        accepted.total = "8600.50";
        // A surname in small letters with a second surname after a slash; the queries ИВАН and
        // петр are both expected to reach it.
        accepted.entries = {Entry(1, "980105311455", "Қасымов", "8500.00", "112026"),
                            Entry(2, "850307331431", "иванов / Петрова", "100.50", "112026")};
        // The rejected file keeps accepted false and has no size, total or payment date; it lives
        // in a day folder of Error with a _1 suffix while its received name stays b.txt.
        rejected.path = folder / "Error/12.12.2026/b_1.txt";
        rejected.reportPath = folder / "LogErr/12.12.2026/b.txt_1.err";
        rejected.receivedName = "b.txt";
        rejected.received = Day(12);
        rejected.errorCount = 3;
        rejected.senderName = "АО Банк Ақ";
        rejected.senderIdn = "123456789012";
        rejected.paymentNumber = "7";
        // Entry 5 shares its IIN and amount with accepted entry 1, and ҚАСЫМОВА extends Қасымов,
        // so Қасымова tells them apart while қас finds both; entry 6 has an empty surname and
        // amount that must still be returned.
        rejected.entries = {Entry(5, "980105311455", "ҚАСЫМОВА", "8500.00", "102026"),
                            Entry(6, "771231400123", "", "", "102026")};
        // Find leaves out entries of files no longer on disk, so both files have to exist; their
        // content does not matter.
        for (const IndexedFile* file : {&accepted, &rejected})
            WriteBytes(file->path, "x");
        // This index is closed when the constructor ends; each test reopens the folder.
        PaymentIndex index(folder.Dir());
        index.Add(accepted);
        index.Add(rejected);
    }

    // "file:entry" of every payment found, in order.
    std::vector<std::string> Search(const PaymentQuery& query)
    {
        std::vector<std::string> found;
        // A new PaymentIndex per search reads back whatever earlier Add or Remove calls stored.
        for (const payments::FoundPayment& payment : PaymentIndex(folder.Dir()).Find(query))
            found.push_back(payment.path.filename().string() + ":" +
                            std::to_string(payment.entry.number));
        return found;
    }

    // Holds both payment files and the index, whose file PaymentIndex::PathIn locates in this
    // folder.
    TestFolder folder;
    IndexedFile accepted;
    IndexedFile rejected;
};

using Found = std::vector<std::string>;

TEST_F(PaymentIndexTest, EachFieldOfTheQueryFindsItsEntries)
{
    // The fixture holds four entries, a.txt:1, a.txt:2, b_1.txt:5 and b_1.txt:6. An empty query
    // returns all four; receivedFrom and receivedTo include their own day, so Day(12) to Day(12)
    // keeps only the rejected file; an amount that is no number finds nothing instead of dropping
    // the condition.
    const struct {
        const char* name;
        PaymentQuery query;
        Found expected;
    } cases[] = {
        {"everything", {}, {"a.txt:1", "a.txt:2", "b_1.txt:5", "b_1.txt:6"}},
        {"IIN in both files", {.iin = "980105311455"}, {"a.txt:1", "b_1.txt:5"}},
        {"IIN nowhere", {.iin = "980105311456"}, {}},
        {"surname beginning, Kazakh letter in other case",
         {.surname = "қас"},
         {"a.txt:1", "b_1.txt:5"}},
        {"whole surname", {.surname = "Қасымова"}, {"b_1.txt:5"}},
        {"surname stored in small letters", {.surname = "ИВАН"}, {"a.txt:2"}},
        {"surname not a beginning", {.surname = "ымов"}, {}},
        {"former surname after a slash", {.surname = "петр"}, {"a.txt:2"}},
        {"sender IDN", {.sender = "940140661246"}, {"a.txt:1", "a.txt:2"}},
        {"part of the sender's name", {.sender = "банк ақ"}, {"b_1.txt:5", "b_1.txt:6"}},
        {"period", {.period = "112026"}, {"a.txt:1", "a.txt:2"}},
        {"received from", {.receivedFrom = Day(11)}, {"b_1.txt:5", "b_1.txt:6"}},
        {"received up to", {.receivedTo = Day(10)}, {"a.txt:1", "a.txt:2"}},
        {"one day", {.receivedFrom = Day(12), .receivedTo = Day(12)}, {"b_1.txt:5", "b_1.txt:6"}},
        {"amount without decimals", {.amount = "8500"}, {"a.txt:1", "b_1.txt:5"}},
        {"amount with a comma", {.amount = "100,5"}, {"a.txt:2"}},
        {"amount that is no number", {.amount = "сто"}, {}},
        {"every field at once",
         {.iin = "980105311455",
          .surname = "ҚАС",
          .sender = "ақ",
          .period = "102026",
          .receivedFrom = Day(12),
          .receivedTo = Day(12),
          .amount = "8500.00"},
         {"b_1.txt:5"}},
        {"fields that exclude each other", {.iin = "850307331431", .period = "102026"}, {}},
    };
    // The case name goes into the failure message so a failing row is known by name.
    for (const auto& c : cases)
        EXPECT_EQ(Search(c.query), c.expected) << c.name;
}

TEST_F(PaymentIndexTest, FoundPaymentCarriesItsFileAndEntry)
{
    // This IIN appears only in entry 6 of the rejected file, so exactly one hit is expected.
    const auto found = PaymentIndex(folder.Dir()).Find({.iin = "771231400123"});
    ASSERT_EQ(found.size(), 1u);
    const payments::FoundPayment& payment = found[0];
    EXPECT_EQ(payment.path, rejected.path);
    EXPECT_EQ(payment.reportPath, rejected.reportPath);
    EXPECT_EQ(payment.receivedName, "b.txt");
    EXPECT_EQ(payment.received, Day(12));
    // The file fields of the hit are those stored for the rejected file, not the accepted one.
    EXPECT_FALSE(payment.accepted);
    EXPECT_EQ(payment.senderName, "АО Банк Ақ");
    EXPECT_EQ(payment.senderIdn, "123456789012");
    EXPECT_EQ(payment.paymentNumber, "7");
    const IndexedEntry& entry = payment.entry;
    EXPECT_EQ(entry.number, 6);
    EXPECT_EQ(entry.name, "Әсел");
    EXPECT_EQ(entry.patronymic, "Маратовна");
    EXPECT_EQ(entry.birthDate, "19980105");
    // An empty amount comes back as empty text.
    EXPECT_EQ(entry.amount, "");
    EXPECT_EQ(entry.period, "102026");
}

TEST_F(PaymentIndexTest, AddingAFileAgainReplacesItsEntries)
{
    // Adding under the same path replaces all entries of that file: the old IIN then finds only
    // the rejected copy, and Ким is the only surname left in a.txt.
    accepted.entries = {Entry(1, "111111111111", "Ким", "1.00", "112026")};
    PaymentIndex(folder.Dir()).Add(accepted);
    EXPECT_EQ(Search({.iin = "980105311455"}), Found{"b_1.txt:5"});
    EXPECT_EQ(Search({.surname = "иванов"}), Found{});
    EXPECT_EQ(Search({.surname = "ким"}), Found{"a.txt:1"});
}

TEST_F(PaymentIndexTest, RemovedFileIsForgottenWithItsReport)
{
    PaymentIndex index(folder.Dir());
    // The report path maps back to its data file although no report file exists on disk.
    EXPECT_EQ(index.FileOfReport(rejected.reportPath), rejected.path);
    // Removing by the data file's path drops its entries and its report mapping; IndexedPaths then
    // lists only the accepted file.
    index.Remove(rejected.path);
    EXPECT_EQ(index.FileOfReport(rejected.reportPath), fs::path());
    EXPECT_EQ(Search({.iin = "980105311455"}), Found{"a.txt:1"});
    EXPECT_EQ(index.IndexedPaths(), std::vector<fs::path>{accepted.path});
}

TEST_F(PaymentIndexTest, FileNoLongerWhereTheIndexSaysIsNotNamed)
{
    // Only the file on disk goes and the index is not told; Find and FileOfReport still have to
    // pass over the rejected file.
    fs::remove(rejected.path);
    EXPECT_EQ(Search({.iin = "980105311455"}), Found{"a.txt:1"});
    EXPECT_EQ(PaymentIndex(folder.Dir()).FileOfReport(rejected.reportPath), fs::path());
}

TEST_F(PaymentIndexTest, DamagedIndexIsToldAndMadeAnewAfterDelete)
{
    // The -wal and -shm companions of the index file are removed so that the overwritten bytes are
    // all that opening finds.
    const fs::path path = PaymentIndex::PathIn(folder.Dir());
    for (const char* suffix : {"-wal", "-shm"})
        fs::remove(path.native() + suffix);
    // 8192 bytes of one letter replace the index file; opening must then throw DamagedIndex, whose
    // text names the path.
    WriteBytes(path, std::string(8192, 'x'));
    try {
        PaymentIndex index(folder.Dir());
        FAIL() << "a damaged index opened";
    } catch (const payments::DamagedIndex& e) {
        EXPECT_EQ(e.Text().Utf8(),
                  "Индекс платежей повреждён: " + path.string() + "; его нужно построить заново");
    }
    // Delete removes the damaged file; opening then makes an empty index that Add fills again.
    PaymentIndex::Delete(folder.Dir());
    EXPECT_EQ(Search({}), Found{});
    PaymentIndex(folder.Dir()).Add(accepted);
    EXPECT_EQ(Search({.iin = "980105311455"}), Found{"a.txt:1"});
}

TEST_F(PaymentIndexTest, DeletedIndexIsMadeAnewEmpty)
{
    // Delete leaves no file at PathIn, and the next opening starts an empty index.
    PaymentIndex::Delete(folder.Dir());
    EXPECT_FALSE(fs::exists(PaymentIndex::PathIn(folder.Dir())));
    EXPECT_EQ(Search({}), Found{});
}

} // namespace

namespace {

// Writes n twice as six zero-padded digits, so IinOf(7) is 000007000007; each n from 0 to 999999
// gives a distinct twelve-digit IIN.
std::string IinOf(int n)
{
    char iin[32];
    std::snprintf(iin, sizeof iin, "%06d%06d", n, n);
    return iin;
}

// A file of two entries whose IINs and surnames follow from `n`.
IndexedFile Numbered(const TestFolder& folder, int n)
{
    // Each file lands in Out as fN.txt with received day 1 + n % 28, kept within 1 to 28; odd n
    // give surname Ким, even n give Ли, and every file also has IIN 990000000000, so counting that
    // IIN counts files.
    IndexedFile file;
    file.path = folder / ("Out/f" + std::to_string(n) + ".txt");
    file.receivedName = file.path.filename();
    file.received = Day(1 + unsigned(n % 28));
    file.accepted = true;
    file.entries = {Entry(1, IinOf(n), n % 2 ? "Ким" : "Ли", "1.00", "112026"),
                    Entry(2, "990000000000", "Ерланов", "2.00", "112026")};
    WriteBytes(file.path, "x");
    return file;
}

// A file added alone makes a run of the look-up; runs merge as they gather,
// and what files were forgotten or replaced leads nowhere.
TEST(PaymentIndexLookUp, ManyFilesAddedOneByOneStayFoundExactly)
{
    TestFolder folder;
    fs::create_directories(folder / "Out");
    constexpr int kFiles = 120;
    {
        PaymentIndex index(folder.Dir());
        for (int n = 0; n < kFiles; ++n)
            index.Add(Numbered(folder, n));
        // Forgets every fifth file, n = 0, 5, 10 and so on.
        for (int n = 0; n < kFiles; n += 5)
            index.Remove(Numbered(folder, n).path);
        // Adds n = 1, 8, 15 and so on again: 15 and 50 were forgotten and come back, while 1 and 8
        // were never forgotten and must be replaced, not doubled.
        for (int n = 1; n < kFiles; n += 7)
            index.Add(Numbered(folder, n)); // again, whether forgotten or not
    }
    // A file remains if it was never forgotten or was added again: n = 15 stays, n = 10 is gone.
    const auto present = [](int n) { return n % 5 != 0 || n % 7 == 1; };
    // ASSERT_EQ inside this lambda returns only from the lambda; the label tells whether a failure
    // came before or after compaction.
    const auto check = [&](const char* when) {
        PaymentIndex index(folder.Dir());
        std::size_t files = 0;
        std::size_t kims = 0;
        for (int n = 0; n < kFiles; ++n) {
            const auto found = index.Find({.iin = IinOf(n)});
            ASSERT_EQ(found.size(), present(n) ? 1u : 0u) << when << " " << n;
            files += present(n);
            kims += present(n) && n % 2 == 1;
        }
        // КИ in capitals is expected to match Ким but not Ли, so the count is that of present odd
        // n.
        EXPECT_EQ(index.Find({.surname = "КИ"}).size(), kims) << when;
        // Each present file holds this IIN once, so the hits equal the present files.
        EXPECT_EQ(index.Find({.iin = "990000000000"}).size(), files) << when;
    };
    check("as added");
    // Compact merges the runs; the same checks must hold on the merged look-up.
    PaymentIndex(folder.Dir()).Compact();
    check("compacted");
}

// A rebuild holds the look-up back until it ends; others meanwhile are told
// the index is unfinished, as they would after a rebuild that never ended.
TEST(PaymentIndexLookUp, RebuildIsUnfinishedUntilCompact)
{
    TestFolder folder;
    fs::create_directories(folder / "Out");
    // An index opened for rebuild keeps its additions hidden from others until Compact.
    PaymentIndex rebuild(folder.Dir(), payments::IndexUse::Rebuild);
    rebuild.Add(Numbered(folder, 7));
    const fs::path path = PaymentIndex::PathIn(folder.Dir());
    // While the rebuild is under way, an ordinary opening throws DamagedIndex with the unfinished
    // text.
    try {
        PaymentIndex other(folder.Dir());
        FAIL() << "an unfinished index opened";
    } catch (const payments::DamagedIndex& e) {
        EXPECT_EQ(e.Text().Utf8(), "Индекс платежей не достроен: " + path.string() +
                                       "; его строят заново или построение прервалось");
    }
    // Compact ends the rebuild; an ordinary opening then finds the added entry while the rebuild
    // object is still alive.
    rebuild.Compact();
    EXPECT_EQ(PaymentIndex(folder.Dir()).Find({.iin = IinOf(7)}).size(), 1u);
}

} // namespace

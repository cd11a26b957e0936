#include "data/DayCounts.h"
#include "data/TableLayouts.h"
#include "kz/Cp1251Text.h"
#include "support/PythonReaders.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace data;
using namespace data::test;
using namespace std::chrono;

namespace {

constexpr kz::Date kDay1{year{2026}, month{12}, day{12}};
constexpr kz::Date kDay2{year{2026}, month{12}, day{13}};

const TableLayout& LayoutOf(std::string_view fileName)
{
    for (const TableLayout& layout : StartupTables())
        if (layout.fileName == fileName)
            return layout;
    throw std::logic_error("no layout");
}

// An empty table of the program's layout in its own folder.
class TableFixture : public ::testing::Test {
protected:
    std::unique_ptr<DbfTable> Make(std::string_view fileName)
    {
        const TableLayout& layout = LayoutOf(fileName);
        DbfTable::Create(m_folder / std::string(fileName), layout.fields);
        return std::make_unique<DbfTable>(m_folder.Dir(), fileName, BindingsOf(layout));
    }
    // The table opened once more, as another program sharing the folder holds it.
    std::unique_ptr<DbfTable> OpenAgain(std::string_view fileName) const
    {
        return std::make_unique<DbfTable>(m_folder.Dir(), fileName, BindingsOf(LayoutOf(fileName)));
    }
    std::string Rows(std::string_view fileName) const
    {
        return DbfreadRows(m_folder / std::string(fileName));
    }

    TestFolder m_folder;
};

using ErrorLogStatsTest = TableFixture;
using DayStatisticsTest = TableFixture;

// Counts as a cycle does, each call a group of its own, written at once.
class Counter {
public:
    Counter(DbfTable& statist, DbfTable& errlog) : m_statist(statist), m_errlog(errlog) {}
    void File(kz::Date day, bool accepted)
    {
        m_counts.CountFile(day, accepted);
        Write();
    }
    void Error(std::string_view code, std::string_view text, kz::Date day)
    {
        m_counts.CountError(code, text, day);
        Write();
    }
    DayCounts& Counts() { return m_counts; }
    void Write() { WriteCountRows(m_counts.TakeRows(m_statist, m_errlog), m_statist, m_errlog); }

private:
    DbfTable& m_statist;
    DbfTable& m_errlog;
    DayCounts m_counts;
};

} // namespace

// One group's errors, counted together: a row per day and code, letter case
// apart, named by the code's first message.
TEST_F(ErrorLogStatsTest, CountsPerDayAndCodeWithLetterCase)
{
    auto statist = Make(statist::kFile);
    auto errlog = Make(errlog::kFile);
    Counter counter(*statist, *errlog);
    DayCounts& counts = counter.Counts();
    const std::string empty = kz::Cp1251("Пустая строка в файле - 3 | Строка № 7");
    counts.CountError("000-05", empty, kDay1);
    counts.CountError("/xyz/-01", kz::Cp1251("Поле /xyz/"), kDay1);
    counts.CountError("000-05", empty, kDay1);
    counts.CountError("/XYZ/-01", kz::Cp1251("Поле /XYZ/"), kDay1);
    counts.CountError("000-05", kz::Cp1251("Другой текст"), kDay1);
    counts.CountError("000-05", empty, kDay2);
    counter.Write();
    // The NAME's trailing blank is lost in the field's padding.
    EXPECT_EQ(Rows(errlog::kFile),
              "DATE=2026-12-12|ERRCODE=000-05|NAME=Пустая строка в файле|ERRCOUNT=3\n"
              "DATE=2026-12-12|ERRCODE=/xyz/-01|NAME=Поле /xyz/|ERRCOUNT=1\n"
              "DATE=2026-12-12|ERRCODE=/XYZ/-01|NAME=Поле /XYZ/|ERRCOUNT=1\n"
              "DATE=2026-12-13|ERRCODE=000-05|NAME=Пустая строка в файле|ERRCOUNT=1\n");
}

TEST_F(ErrorLogStatsTest, GoesOnWithTodaysRowsOfAnEarlierRun)
{
    {
        auto statist = Make(statist::kFile);
        auto errlog = Make(errlog::kFile);
        Counter earlier(*statist, *errlog);
        earlier.Error("A-01", "a", kDay1);
        earlier.Error("A-01", "a", kDay2);
        earlier.Error("B-01", "b", kDay2);
    }
    auto statist = OpenAgain(statist::kFile);
    auto errlog = OpenAgain(errlog::kFile);
    Counter counter(*statist, *errlog);
    counter.Error("A-01", "a", kDay2);
    counter.Error("B-01", "b-other", kDay2);
    counter.Error("B-01", "b", kDay2);
    EXPECT_EQ(Rows(errlog::kFile), "DATE=2026-12-12|ERRCODE=A-01|NAME=a|ERRCOUNT=1\n"
                                   "DATE=2026-12-13|ERRCODE=A-01|NAME=a|ERRCOUNT=2\n"
                                   "DATE=2026-12-13|ERRCODE=B-01|NAME=b|ERRCOUNT=3\n");
}

// The rows of a group name the values they end with: written again, after a
// stop, they change nothing, whether the first writing got through or not.
TEST_F(DayStatisticsTest, AGroupWrittenTwiceCountsOnce)
{
    auto statist = Make(statist::kFile);
    auto errlog = Make(errlog::kFile);
    Counter(*statist, *errlog).File(kDay1, true);
    DayCounts counts;
    counts.CountFile(kDay1, false);
    counts.CountFile(kDay2, true);
    counts.CountError("A-01", "a", kDay1);
    counts.CountError("A-01", "a", kDay2);
    const CountRows rows = counts.TakeRows(*statist, *errlog);
    for (int times = 0; times < 2; ++times)
        WriteCountRows(rows, *statist, *errlog);
    EXPECT_EQ(Rows(statist::kFile), "DATE=2026-12-12|IN=2|OUT=1|ERR=1\n"
                                    "DATE=2026-12-13|IN=1|OUT=1|ERR=0\n");
    EXPECT_EQ(Rows(errlog::kFile), "DATE=2026-12-12|ERRCODE=A-01|NAME=a|ERRCOUNT=1\n"
                                   "DATE=2026-12-13|ERRCODE=A-01|NAME=a|ERRCOUNT=1\n");
    EXPECT_TRUE(counts.Empty());
}

// Every code a field table can form (its code plus "-01", "-1-" and the like)
// fits ERRCODE.
TEST(ErrorLogLayout, ErrCodeHoldsEveryCodeOfTheFieldTables)
{
    namespace fs = std::filesystem;
    const fs::path config = fs::path(MT102_DIST_DIR) / "CONFIG";
    std::error_code ec;
    for (fs::directory_iterator it(config, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".txt")
            continue;
        std::ifstream in(it->path());
        for (std::string line; std::getline(in, line);) {
            const auto first = line.find(';');
            const auto second = line.find(';', first + 1);
            if (line.starts_with("//") || first == std::string::npos)
                continue;
            std::string code = line.substr(first + 1, second - first - 1);
            std::erase_if(code, [](unsigned char c) { return c <= ' '; });
            EXPECT_LE(code.size() + 3, static_cast<std::size_t>(errlog::kErrCodeWidth))
                << it->path() << ": " << line;
        }
    }
}

TEST_F(DayStatisticsTest, OneRowPerDayWithInEqualOutPlusErr)
{
    auto table = Make(statist::kFile);
    auto errlog = Make(errlog::kFile);
    Counter counter(*table, *errlog);
    counter.File(kDay1, false);
    EXPECT_EQ(Rows(statist::kFile), "DATE=2026-12-12|IN=1|OUT=0|ERR=1\n");
    counter.File(kDay1, true);
    counter.File(kDay1, true);
    counter.File(kDay2, true);
    EXPECT_EQ(Rows(statist::kFile), "DATE=2026-12-12|IN=3|OUT=2|ERR=1\n"
                                    "DATE=2026-12-13|IN=1|OUT=1|ERR=0\n");
}

// Two programs on one folder each keep both tables open and count in turns,
// each taking the tables as they are before it counts (as it does under the
// folder's lock): no code gets a second row of a day. Closing a table that saw
// fewer rows writes nothing back.
TEST_F(DayStatisticsTest, TwoHoldersCountingInTurnsLoseNothing)
{
    std::unique_ptr<DbfTable> statists[] = {Make(statist::kFile), OpenAgain(statist::kFile)};
    std::unique_ptr<DbfTable> errlogs[] = {Make(errlog::kFile), OpenAgain(errlog::kFile)};
    Counter counters[] = {Counter(*statists[0], *errlogs[0]), Counter(*statists[1], *errlogs[1])};
    const struct {
        int holder;
        kz::Date day;
        bool accepted;
        const char* code;
    } turns[] = {{0, kDay1, true, "A-01"},  {1, kDay1, false, "A-01"}, {1, kDay1, true, "B-01"},
                 {0, kDay1, false, "B-01"}, {1, kDay2, true, "A-01"},  {0, kDay2, true, "A-01"}};
    for (const auto& turn : turns) {
        statists[turn.holder]->Refresh();
        // A window following the file may have taken the new rows before
        // the cycle's own look, which then finds nothing new.
        errlogs[turn.holder]->Refresh();
        errlogs[turn.holder]->Refresh();
        counters[turn.holder].Counts().CountFile(turn.day, turn.accepted);
        counters[turn.holder].Error(turn.code, turn.code, turn.day);
    }
    statists[1].reset();
    errlogs[1].reset();
    statists[0].reset();
    errlogs[0].reset();
    EXPECT_EQ(Rows(statist::kFile), "DATE=2026-12-12|IN=4|OUT=2|ERR=2\n"
                                    "DATE=2026-12-13|IN=2|OUT=2|ERR=0\n");
    EXPECT_EQ(Rows(errlog::kFile), "DATE=2026-12-12|ERRCODE=A-01|NAME=A|ERRCOUNT=2\n"
                                   "DATE=2026-12-12|ERRCODE=B-01|NAME=B|ERRCOUNT=2\n"
                                   "DATE=2026-12-13|ERRCODE=A-01|NAME=A|ERRCOUNT=2\n");
}

TEST_F(DayStatisticsTest, ATableFilePutInItsPlaceIsOpenedAnew)
{
    auto table = Make(statist::kFile);
    auto errlog = Make(errlog::kFile);
    Counter(*table, *errlog).File(kDay1, true);
    const std::filesystem::path restored = m_folder / "restored.dbf";
    DbfTable::Create(restored, LayoutOf(statist::kFile).fields);
    {
        DbfTable other(m_folder.Dir(), "restored.dbf", BindingsOf(LayoutOf(statist::kFile)));
        Counter counter(other, *errlog);
        counter.File(kDay1, false);
        counter.File(kDay1, false);
    }
    std::filesystem::rename(restored, m_folder / std::string(statist::kFile));
    EXPECT_TRUE(table->Refresh());
    Counter(*table, *errlog).File(kDay2, true);
    table.reset();
    EXPECT_EQ(Rows(statist::kFile), "DATE=2026-12-12|IN=2|OUT=0|ERR=2\n"
                                    "DATE=2026-12-13|IN=1|OUT=1|ERR=0\n");
}

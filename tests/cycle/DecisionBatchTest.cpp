#include "cycle/DecisionBatch.h"

#include "cycle/CycleJournal.h"
#include "data/TableLayouts.h"
#include "support/PythonReaders.h"
#include "support/TestFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using data::test::DbfreadRows;
using data::test::EntryNames;
using data::test::ReadBytes;
using data::test::TestFolder;
using data::test::WriteBytes;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

constexpr kz::Date kDay{std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{14}};

std::unique_ptr<data::DbfTable> MakeTable(const std::string& folder, std::string_view fileName)
{
    for (const data::TableLayout& layout : data::StartupTables()) {
        if (layout.fileName != fileName)
            continue;
        data::DbfTable::Create(fs::path(folder) / std::string(fileName), layout.fields);
        return std::make_unique<data::DbfTable>(folder, fileName, data::BindingsOf(layout));
    }
    throw std::logic_error("no layout");
}

// A program folder with its tables, In, and a batch over them.
class DecisionBatchTest : public ::testing::Test {
protected:
    DecisionBatchTest()
    {
        fs::create_directories(m_root / "In/sub");
        fs::create_directories(m_root / "Out");
    }

    // A file delivered to In, decided: rejected with a report, else accepted.
    cycle::DecisionBatch::Decided Deliver(const std::string& name, bool rejected)
    {
        const fs::path source = m_root / ("In/" + name);
        WriteBytes(source, "payment " + name);
        cycle::DecisionBatch::Decided file;
        file.source = source;
        file.identity = data::IdentityOf(source);
        file.folder = m_root / (rejected ? "Error/14.12.2026" : "Out");
        file.name = source.filename();
        if (rejected) {
            file.reportFolder = m_reports;
            file.reportText = "report " + name;
        }
        file.received = kDay;
        file.then = [this](const cycle::DecisionBatch::Placed& placed) {
            m_placed.push_back(fs::relative(placed.movedTo, m_root.Dir()).string() + " " +
                               placed.report.filename().string());
        };
        m_protocol.Line(name);
        m_batch.Counts().CountFile(kDay, !rejected);
        return file;
    }

    TestFolder m_root;
    const std::string m_reports = m_root / "LogErr/14.12.2026";
    std::unique_ptr<data::DbfTable> m_statist = MakeTable(m_root.Dir(), data::statist::kFile);
    std::unique_ptr<data::DbfTable> m_errlog = MakeTable(m_root.Dir(), data::errlog::kFile);
    cycle::CycleLog m_protocol{m_root / "protocol.log", cycle::CycleLog::Mode::Append};
    cycle::CycleLog m_debug{{}, cycle::CycleLog::Mode::Replace};
    cycle::CycleJournal m_journal{m_root.Dir()};
    cycle::ParallelSync m_sync;
    cycle::ParallelSync m_writtenSync;
    cycle::DecisionBatch m_batch{m_journal,
                                 m_sync,
                                 m_writtenSync,
                                 {m_protocol, m_debug, m_statist.get(), m_errlog.get(), {}}};
    Names m_placed;
};

} // namespace

// Groups flushed while the caller goes on, and files added after them, are
// done in the order they came; two files of one name in a group take two
// names, and their reports two numbers.
TEST_F(DecisionBatchTest, DoesTheFilesInTheOrderAddedAcrossGroups)
{
    m_batch.Add(Deliver("a.txt", true));
    m_batch.Add(Deliver("b.txt", false));
    m_batch.Add(Deliver("sub/a.txt", true));
    m_batch.StartGroup();
    m_batch.Add(Deliver("c.txt", true));
    while (m_placed.empty())
        m_batch.FollowUpFlushed();
    EXPECT_EQ(m_placed, (Names{"Error/14.12.2026/a.txt a.txt_1.err", "Out/b.txt ",
                               "Error/14.12.2026/a.txt_1 a.txt_2.err"}));
    EXPECT_FALSE(m_journal.Empty());

    m_batch.Flush();
    m_batch.Finish();
    EXPECT_EQ(m_placed.back(), "Error/14.12.2026/c.txt c.txt_1.err");
    EXPECT_EQ(EntryNames(m_reports), (Names{"a.txt_1.err", "a.txt_2.err", "c.txt_1.err"}));
    EXPECT_EQ(ReadBytes(m_reports + "/a.txt_2.err"), "report sub/a.txt");
    EXPECT_EQ(ReadBytes(m_root / "Error/14.12.2026/a.txt_1"), "payment sub/a.txt");
    EXPECT_EQ(ReadBytes(m_root / "protocol.log"), "a.txt\r\nb.txt\r\nsub/a.txt\r\nc.txt\r\n");
    EXPECT_EQ(DbfreadRows(m_root / "statist.dbf"), "DATE=2026-12-14|IN=4|OUT=1|ERR=3\n");
    EXPECT_TRUE(m_journal.Empty());
}

// A file that fails keeps no later file back; the first failure is raised
// once all are done, and the journal keeps the group for the next cycle.
TEST_F(DecisionBatchTest, AFailedFileKeepsNoLaterFileBack)
{
    cycle::DecisionBatch::Decided failing = Deliver("a.txt", true);
    failing.then = [](const cycle::DecisionBatch::Placed&) {
        throw std::runtime_error("the view failed");
    };
    m_batch.Add(std::move(failing));
    m_batch.StartGroup();
    m_batch.Add(Deliver("b.txt", true));
    EXPECT_THROW(m_batch.Flush(), std::runtime_error);
    EXPECT_EQ(m_placed, (Names{"Error/14.12.2026/b.txt b.txt_1.err"}));
    EXPECT_EQ(EntryNames(m_reports), (Names{"a.txt_1.err", "b.txt_1.err"}));
    EXPECT_EQ(m_journal.Records().size(), 2u);
}

// A group done again after a stop changes nothing: the file moved stays
// where it went, and a file of the same name that came to In since is another
// file and stays; lines, rows and report are written once.
TEST_F(DecisionBatchTest, AGroupDoneAgainChangesNothing)
{
    m_batch.Add(Deliver("a.txt", true));
    m_batch.Add(Deliver("b.txt", false));
    m_batch.Flush();
    const std::vector<std::string> records = m_journal.Records();
    ASSERT_EQ(records.size(), 1u);
    WriteBytes(m_root / "In/a.txt", "a new file of the same name");
    // A stop cut the next record short: it is left out.
    WriteBytes(m_root / ".cycle-journal", ReadBytes(m_root / ".cycle-journal") + "\x05\x00\x00");

    const std::vector<std::string> left = m_journal.Records();
    ASSERT_EQ(left, records);
    const std::optional<cycle::GroupRecord> group = cycle::Decode(left[0]);
    ASSERT_TRUE(group.has_value());
    Names again;
    cycle::ApplyGroup(
        *group, *m_statist, *m_errlog, {}, [&](std::size_t i, const fs::path& movedTo) {
            again.push_back(std::to_string(i) + " " + fs::relative(movedTo, m_root.Dir()).string());
        });
    EXPECT_EQ(again, (Names{"0 Error/14.12.2026/a.txt", "1 Out/b.txt"}));
    EXPECT_EQ(ReadBytes(m_root / "In/a.txt"), "a new file of the same name");
    EXPECT_EQ(EntryNames(m_root / "Error/14.12.2026"), Names{"a.txt"});
    EXPECT_EQ(EntryNames(m_reports), Names{"a.txt_1.err"});
    EXPECT_EQ(ReadBytes(m_root / "protocol.log"), "a.txt\r\nb.txt\r\n");
    EXPECT_EQ(DbfreadRows(m_root / "statist.dbf"), "DATE=2026-12-14|IN=2|OUT=1|ERR=1\n");
}

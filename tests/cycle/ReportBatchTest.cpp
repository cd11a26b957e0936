#include "cycle/ReportBatch.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using data::test::EntryNames;
using data::test::ReadBytes;
using data::test::TestFolder;
using Names = std::vector<std::string>;

namespace {

class ReportBatchTest : public ::testing::Test {
protected:
    // Records the name each report takes, in the order followed up.
    cycle::ReportBatch::Then Record()
    {
        return [this](const cycle::ReportBatch::Saved& saved) {
            m_followed.push_back(saved.path.filename().string());
        };
    }

    TestFolder m_root;
    // The day's folder, missing until the first report makes it.
    const std::string m_reports = m_root / "LogErr/14.12.2026";
    cycle::ReportBatch m_batch;
    Names m_followed;
};

} // namespace

// Reports flushed while the caller goes on, and those added after them, are
// named and followed up in the order they came, each whole under its name.
TEST_F(ReportBatchTest, FollowsUpInTheOrderAddedAcrossFlushes)
{
    m_batch.Add(m_reports, "a.txt", "report a", Record());
    m_batch.Add(m_reports, "b.txt", "report b", Record());
    m_batch.StartFlush();
    m_batch.Add(m_reports, "a.txt", "report a again", Record());
    while (m_followed.empty())
        m_batch.FollowUpFlushed();
    EXPECT_EQ(m_followed, (Names{"a.txt_1.err", "b.txt_1.err"}));

    m_batch.StartFlush();
    m_batch.Add(m_reports, "c.txt", "report c", Record());
    m_batch.Flush();
    EXPECT_EQ(m_followed, (Names{"a.txt_1.err", "b.txt_1.err", "a.txt_2.err", "c.txt_1.err"}));
    EXPECT_EQ(EntryNames(m_reports),
              (Names{"a.txt_1.err", "a.txt_2.err", "b.txt_1.err", "c.txt_1.err"}));
    EXPECT_EQ(ReadBytes(m_reports + "/a.txt_2.err"), "report a again");
}

// A follow-up that fails keeps no later report back; the first failure is
// raised once all are done.
TEST_F(ReportBatchTest, FailedFollowUpKeepsNoLaterReportBack)
{
    const auto failing = [](const cycle::ReportBatch::Saved&) {
        throw std::runtime_error("the file could not be moved");
    };
    m_batch.Add(m_reports, "a.txt", "report a", failing);
    m_batch.StartFlush();
    m_batch.Add(m_reports, "b.txt", "report b", Record());
    EXPECT_THROW(m_batch.Flush(), std::runtime_error);
    EXPECT_EQ(m_followed, (Names{"b.txt_1.err"}));
    EXPECT_EQ(EntryNames(m_reports), (Names{"a.txt_1.err", "b.txt_1.err"}));
}

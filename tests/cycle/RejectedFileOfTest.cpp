#include "cycle/RequeueFile.h"
#include "payments/PaymentIndex.h"
#include "support/CycleFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace cycle::test;
using data::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

const std::string kDay = "04.03.2024";

// A report whose file the cycle moved under another name (the payer's account).
struct RenamedFile : CycleFixture {
    RenamedFile()
    {
        fs::create_directories(Path("Error/" + kDay));
        WriteBytes(Path("Error/" + kDay + "/pay.txt"), "another day's pay.txt");
        WriteBytes(Path("Error/" + kDay + "/KZ12.txt"), "the file of the report");
    }
    fs::path Report() const { return Path("LogErr/" + kDay + "/pay.txt_2.err"); }
    fs::path Rejected() const { return Path("Error/" + kDay + "/KZ12.txt"); }
    void Index(const fs::path& where)
    {
        payments::IndexedFile file;
        file.path = where;
        file.reportPath = Report();
        file.receivedName = "pay.txt";
        payments::PaymentIndex(m_folder.Dir()).Add(file);
    }
};

TEST(RejectedFileOf, TheIndexTellsWhereTheFileOfAReportLies)
{
    RenamedFile f;
    f.Index(f.Rejected());
    EXPECT_EQ(cycle::RejectedFileOf(f.Module().Folders(), f.Report()), f.Rejected());
}

// Without the index's word the report's own name tells: no index, or an
// index that names a file no longer there.
TEST(RejectedFileOf, WithoutTheIndexTheReportsNameTells)
{
    RenamedFile f;
    const fs::path byName = f.Path("Error/" + kDay + "/pay.txt");
    EXPECT_EQ(cycle::RejectedFileOf(f.Module().Folders(), f.Report()), byName);
    EXPECT_FALSE(fs::exists(payments::PaymentIndex::PathIn(f.m_folder.Dir())));
    f.Index(f.Path("Error/" + kDay + "/gone.txt"));
    EXPECT_EQ(cycle::RejectedFileOf(f.Module().Folders(), f.Report()), byName);
}

} // namespace

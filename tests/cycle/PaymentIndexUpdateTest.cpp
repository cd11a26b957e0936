/*
 * Checks that an index update reads files lying in Out and in dated Error folders that the payment
 * index does not list, and drops entries whose files are gone. Update runs
 * cycle::UpdatePaymentIndex on the fixture's module and clock, FindIin looks an IIN up in the
 * index kept in the fixture folder, and FirstIin takes the IIN from generated bytes to match a
 * file to its entry.
 */
#include "cycle/PaymentIndexUpdate.h"

#include "support/CycleFixture.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace cycle::test;
using data::test::WriteBytes;
using mt102gen::Fault;
namespace fs = std::filesystem;

namespace {

// The IIN of the first entry of a generated file.
std::string FirstIin(const std::string& bytes)
{
    // The search for "/IDN/" starts at the first ":21:" line, so the IIN found belongs to the
    // first entry; the 5 below skips the tag and 12 characters form the IIN.
    const auto at = bytes.find("/IDN/", bytes.find(":21:"));
    return bytes.substr(at + 5, 12);
}

cycle::IndexUpdateResult Update(CycleFixture& f,
                                cycle::IndexUpdateMode mode = cycle::IndexUpdateMode::Update)
{
    return cycle::UpdatePaymentIndex(f.Module(), f.m_clock, mode, {});
}

std::vector<payments::FoundPayment> FindIin(CycleFixture& f, const std::string& iin)
{
    payments::PaymentQuery query;
    query.iin = iin;
    return payments::PaymentIndex(f.m_folder.Dir()).Find(query);
}

// Files put into Out and Error by hand, as a kill between a move and its
// index write leaves them: the update reads and adds them.
TEST(PaymentIndexUpdate, AddsFilesOfOutAndErrorTheIndexLacks)
{
    CycleFixture f;
    const std::string good = PaymentFile(1);
    const std::string bad = PaymentFile(2, {Fault::BadIin});
    fs::create_directories(f.Path("Error/01.12.2026"));
    fs::create_directories(f.Path("LogErr/01.12.2026"));
    WriteBytes(f.Path("Out/a.txt"), good);
    WriteBytes(f.Path("Error/01.12.2026/b.txt"), bad);
    // Two reports name b.txt and one names c.txt, which has no file in Error; the rejected entry
    // is expected to point at b.txt_2.err, the higher number of its name.
    for (const char* report : {"b.txt_1.err", "b.txt_2.err", "c.txt_3.err"})
        WriteBytes(f.Path("LogErr/01.12.2026/") + report, "");

    const cycle::IndexUpdateResult result = Update(f);
    EXPECT_EQ(result.added, 2u);
    EXPECT_EQ(result.removed, 0u);
    const auto accepted = FindIin(f, FirstIin(good));
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_TRUE(accepted[0].accepted);
    EXPECT_EQ(accepted[0].path, f.Path("Out/a.txt"));
    EXPECT_EQ(accepted[0].entry.number, 1);
    const auto rejected = FindIin(f, FirstIin(bad));
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_FALSE(rejected[0].accepted);
    EXPECT_EQ(rejected[0].received,
              kz::Date(std::chrono::year{2026}, std::chrono::month{12}, std::chrono::day{1}));
    EXPECT_EQ(rejected[0].reportPath, f.Path("LogErr/01.12.2026/b.txt_2.err"));

    // With Out/a.txt deleted, the second update adds nothing and removes one entry, leaving only
    // the Error file listed.
    fs::remove(f.Path("Out/a.txt"));
    const cycle::IndexUpdateResult again = Update(f);
    EXPECT_EQ(again.added, 0u);
    EXPECT_EQ(again.removed, 1u);
    EXPECT_EQ(payments::PaymentIndex(f.m_folder.Dir()).IndexedPaths(),
              std::vector<fs::path>{f.Path("Error/01.12.2026/b.txt")});
}

} // namespace

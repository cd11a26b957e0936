/*
 * Checks how the control sum of a payment file is taken from a DBF table beside it: which names
 * are looked for, how the CRC field is read, and that the table is then deleted unless the reader
 * runs dry. MakeRegs makes a table with one record holding the CRC. Each case builds a fresh
 * folder with the payment file and its tables, takes the sum, and compares the result and the
 * entries left.
 */
#include "data/RegsReader.h"

#include "data/DbfTable.h"
#include "support/TestFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace data;
using namespace data::test;

namespace {

void MakeRegs(const std::string& path, long long crc)
{
    // CRC is numeric, 12 wide, so values past 32 bits fit; the table is then reopened with only
    // CRC declared, as an integer, to write it.
    DbfTable::Create(path, {{"CRC", 'N', 12}, {"NOTE", 'C', 10}});
    DbfTable table(std::filesystem::path(path).parent_path().string(),
                   std::filesystem::path(path).filename().string(), {{"CRC", FieldKind::Integer}});
    // The appended record is written only by Post.
    table.Append();
    table.SetInteger("CRC", crc);
    table.Post();
}

} // namespace

TEST(RegsReader, FindsReadsAndDeletesTheTableBesideTheFile)
{
    struct Case {
        const char* name;
        const char* payment;
        std::vector<std::pair<std::string, std::optional<long long>>>
            tables; // name, CRC (none: not a table)
        std::optional<std::uint32_t> sum;
        std::vector<std::string> left;
    };
    // Trace: "PENS_000123.txt" looks for REGS plus the tail after the underscore, REGS000123.dbf,
    // then its own name with .dbf; REGS wins and the other table stays. Without an underscore
    // REGS.dbf is looked for. Case is ignored throughout. 4000000000 lies past 2147483647 yet
    // reads as an unsigned sum, -1 means no sum, and an unreadable table is deleted all the same.
    const std::vector<Case> cases{
        {"REGS and the tail of the name",
         "PENS_000123.txt",
         {{"REGS000123.dbf", 6783962}},
         6783962,
         {"PENS_000123.txt"}},
        {"the file's own name",
         "PENS_000123.txt",
         {{"PENS_000123.dbf", 42}},
         42,
         {"PENS_000123.txt"}},
        {"REGS first, the other stays",
         "PENS_000123.txt",
         {{"REGS000123.dbf", 1}, {"PENS_000123.dbf", 2}},
         1,
         {"PENS_000123.dbf", "PENS_000123.txt"}},
        {"short name looks for REGS.dbf", "PENS.txt", {{"REGS.dbf", 7}}, 7, {"PENS.txt"}},
        {"extension in mixed case",
         "pens_000777.txt",
         {{"REGS000777.DbF", 9}},
         9,
         {"pens_000777.txt"}},
        {"the whole name in any letter case",
         "PENS_000777.txt",
         {{"regs000777.DBF", 11}},
         11,
         {"PENS_000777.txt"}},
        {"a CRC beyond 31 bits",
         "PENS_000123.txt",
         {{"REGS000123.dbf", 4000000000}},
         4000000000u,
         {"PENS_000123.txt"}},
        {"a CRC of -1 is no sum",
         "PENS_000123.txt",
         {{"REGS000123.dbf", -1}},
         std::nullopt,
         {"PENS_000123.txt"}},
        {"unreadable table is deleted too",
         "PENS_000123.txt",
         {{"REGS000123.dbf", std::nullopt}},
         std::nullopt,
         {"PENS_000123.txt"}},
        {"no table",
         "PENS_000123.txt",
         {{"REGS000124.dbf", 5}},
         std::nullopt,
         {"PENS_000123.txt", "REGS000124.dbf"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolder folder;
        WriteBytes(folder / c.payment, "abc\r\n");
        for (const auto& [name, crc] : c.tables) {
            if (crc)
                MakeRegs(folder / name, *crc);
            else
                WriteBytes(folder / name, "not a table");
        }
        RegsReader reader;
        // A found table is deleted after reading, so only the expected entries remain.
        EXPECT_EQ(reader.TakeRegsControlSum(folder / c.payment), c.sum);
        EXPECT_EQ(EntryNames(folder.Dir()), c.left);
    }
}

TEST(RegsReader, DryRunKeepsTheTable)
{
    TestFolder folder;
    MakeRegs(folder / "REGS000123.dbf", 77);
    // Run dry, the table is kept, so the same sum is read twice.
    RegsReader reader(true);
    EXPECT_EQ(reader.TakeRegsControlSum(folder / "PENS_000123.txt"), 77u);
    EXPECT_EQ(reader.TakeRegsControlSum(folder / "PENS_000123.txt"), 77u);
}

TEST(RegsReader, LooksTablesUpInTheListingOfTheCycle)
{
    TestFolder folder;
    MakeRegs(folder / "REGS000001.dbf", 5);
    RegsReader reader;
    // From here on tables are looked up in this listing, not in the folder.
    reader.UseListing(FolderListing(folder.Dir()));
    MakeRegs(folder / "REGS000002.dbf", 6); // came after the listing: for the next cycle
    EXPECT_EQ(reader.TakeRegsControlSum(folder / "PENS_000001.txt"), 5u);
    // REGS000002.dbf was made after the listing, so it is neither found nor deleted.
    EXPECT_EQ(reader.TakeRegsControlSum(folder / "PENS_000002.txt"), std::nullopt);
    EXPECT_EQ(EntryNames(folder.Dir()), std::vector<std::string>{"REGS000002.dbf"});
    // A table already read is gone from the listing as from the folder.
    EXPECT_EQ(reader.TakeRegsControlSum(folder / "XXXX_000001.txt"), std::nullopt);
}

// The working folder is changed in a child process of its own, so that no
// other test sees it.
TEST(RegsReader, FindsTheTableOfABareFileNameInTheWorkingFolder)
{
    TestFolder folder;
    MakeRegs(folder / "REGS000123.dbf", 8);
    // Exit code 0 only when the bare name is resolved against the changed working folder and gives
    // the sum 8.
    EXPECT_EXIT(
        {
            std::filesystem::current_path(folder.Dir());
            RegsReader reader(true);
            std::exit(reader.TakeRegsControlSum("PENS_000123.txt") == 8u ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

#include "Mt102Generator.h"
#include "ProgramRun.h"
#include "data/DbfTable.h"
#include "data/TableLayouts.h"
#include "kz/Cp1251Text.h"
#include "support/CycleFixture.h"
#include "support/ProgramFolderLayout.h"
#include "support/PythonReaders.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

using data::test::ReadBytes;
using data::test::TestFolder;
using hostile::FilesBelow;
using hostile::RunProcess;
namespace fs = std::filesystem;

namespace {

const std::string kToday = "12.12.2026";

std::string Valid(int seed, int entries = 2)
{
    mt102gen::Options options;
    options.seed = std::uint32_t(seed);
    options.entries = entries;
    return mt102gen::Generate(options).bytes;
}

std::string Faulty(int seed)
{
    mt102gen::Options options;
    options.seed = std::uint32_t(seed);
    options.faults = {mt102gen::Fault::BadIin};
    return mt102gen::Generate(options).bytes;
}

std::string InsertedInTheMiddle(std::string bytes, const std::string& what)
{
    bytes.insert(bytes.size() / 2, what);
    return bytes;
}

std::string CrOnly(std::string bytes)
{
    std::erase(bytes, '\n');
    return bytes;
}

std::string RandomBytes(std::size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random());
    return bytes;
}

// Byte values first..last as a file name, without "/" (NUL cannot be named).
std::string NameOfBytes(int first, int last)
{
    std::string name;
    for (int byte = first; byte <= last; ++byte)
        if (byte != '/')
            name += char(byte);
    return name + ".txt";
}

// One file of the corpus and where it must end up.
struct Case {
    std::string name;
    std::string bytes;
    bool accepted;
    std::string firstError; // a line the error report must hold
};

// The program folder after one run: each payment file lies in exactly one
// place, whole; a rejected one has its report; the tables still open.
void ExpectSettled(const std::string& program, const std::vector<Case>& cases)
{
    std::vector<std::string> out, error;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string place = c.accepted ? "Out/" + c.name : "Error/" + kToday + "/" + c.name;
        (c.accepted ? out : error).push_back(c.accepted ? c.name : kToday + "/" + c.name);
        EXPECT_EQ(ReadBytes(program + place), c.bytes);
        const std::string report = program + "LogErr/" + kToday + "/" + c.name + "_1.err";
        EXPECT_EQ(fs::exists(report), !c.accepted);
        if (!c.accepted) {
            EXPECT_NE(kz::Utf8FromCp1251(ReadBytes(report)).find(c.firstError), std::string::npos);
        }
    }
    std::sort(out.begin(), out.end());
    std::sort(error.begin(), error.end());
    EXPECT_EQ(FilesBelow(program + "Out"), out);
    EXPECT_EQ(FilesBelow(program + "Error"), error);
    for (const data::TableLayout& layout : data::StartupTables())
        EXPECT_NO_THROW(data::DbfTable(program + "CONFIG", layout.fileName, {}));
}

std::vector<Case> SmallCorpus()
{
    const std::string bom = "Обнаружена кодировка UTF - не поддерживается.";
    const std::string unicode = "Обнаружена кодировка unicode - не поддерживается.";
    const std::string block1 = "Пропущен или неверно заполнен блок 1";
    return {
        {"empty.txt", "", false, block1},
        {"bom-utf8.txt", "\xEF\xBB\xBF", false, bom},
        {"bom-utf16le.txt", "\xFF\xFE", false, unicode},
        {"bom-utf16be.txt", "\xFE\xFF", false, block1},
        {"binary.txt", RandomBytes(65536), false, block1},
        {"nul-in-the-middle.txt", InsertedInTheMiddle(Valid(1), std::string(3, '\0')), false, ""},
        // A CR alone does not end a line: the file is one line.
        {"cr-only.txt", CrOnly(Valid(2)), false, "Пропущен или неверно заполнен блок 2"},
        {"ctrl-z.txt", InsertedInTheMiddle(Valid(3), "\x1A"), false, ""},
        {NameOfBytes(1, 127), Valid(4), true, ""},
        {NameOfBytes(128, 255), Faulty(5), false, ""},
        {"платёж с пробелами.txt", Valid(6), true, ""},
        {kz::Cp1251("платёж с пробелами 1251.txt"), Faulty(7), false, ""},
        {"PENS_000777.txt", Valid(8), true, ""},
    };
}

} // namespace

// Odd and broken files of many kinds go through one run of mt102check
// process: none crashes it or stops it, and each is decided.
TEST(HostileCorpus, EveryFileIsDecidedOnceAndTablesStayOpen)
{
    TestFolder program;
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, program.Dir());
    std::vector<Case> cases = SmallCorpus();
    for (const Case& c : cases)
        hostile::DeliverAged(program / ("In/" + c.name), c.bytes);
    // A REGS table that is not a table counts as none, and is consumed.
    hostile::DeliverAged(program / "In/REGS000777.dbf", "this is not a table\x1A");
    // A link is read through and moved as a link; what it points at stays.
    hostile::DeliverAged(program / "outside.txt", Valid(9));
    fs::create_symlink(program / "outside.txt", program / "In/link.txt");
    fs::create_directory(program / "In/x.txt");

    const hostile::RunResult run = RunProcess(program.Dir());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ExpectSettled(program.Dir(), cases);
    EXPECT_EQ(data::test::EntryNames(program / "In"), std::vector<std::string>{"x.txt"});
    EXPECT_TRUE(fs::is_empty(program / "In/x.txt"));
    EXPECT_EQ(fs::read_symlink(program / "Out/link.txt"), program / "outside.txt");
    EXPECT_EQ(ReadBytes(program / "outside.txt"), Valid(9));
    const std::string rows = data::test::DbfreadRows(program / "CONFIG/statist.dbf");
    EXPECT_NE(rows.find("IN=" + std::to_string(cases.size() + 1)), std::string::npos) << rows;
}

// Files of 200 MB (mostly NUL bytes), one line of 50 MB and
// 100,000 entries are decided like any other.
TEST(HostileCorpus, LargeFilesAreDecided)
{
    TestFolder program;
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, program.Dir());
    std::string huge = Valid(11);
    huge.resize(200u << 20, '\0');
    const std::vector<Case> cases = {
        {"line-50mb.txt", ":20:" + std::string(50u << 20, 'A'), false, ""},
        {"entries-100000.txt", Valid(10, 100000), true, ""},
        {"huge-200mb.txt", std::move(huge), false, ""},
    };
    for (const Case& c : cases)
        hostile::DeliverAged(program / ("In/" + c.name), c.bytes);

    const hostile::RunResult run = RunProcess(program.Dir());
    EXPECT_EQ(run.status, 0) << run.err;
    ExpectSettled(program.Dir(), cases);
}

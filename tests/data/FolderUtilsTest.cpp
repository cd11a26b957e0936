/*
 * Exercises the folder helpers: trimming the last path part, listing files by extension, pruning
 * empty subfolders, moving a processed file into a folder under a free name, the user log writer
 * and the text line reader. The move tests share a fixture that writes each source under In of a
 * temporary root. Where it matters a test runs both the rename path and the forced copy path, and
 * it checks the returned name as well as what is left in both folders.
 */
#include "data/FolderUtils.h"

#include "data/MoveProcessedFile.h"
#include "data/TextFile.h"
#include "data/UserLog.h"
#include "kz/Cp1251Text.h"
#include "support/TestFolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace data;
using namespace data::test;
namespace fs = std::filesystem;

TEST(FolderUtils, StripLastPathPart)
{
    EXPECT_EQ(StripLastPathPart("/opt/mt102/mt102"), "/opt/mt102");
    // With a trailing slash only the slash goes, and a name with no slash comes back whole.
    EXPECT_EQ(StripLastPathPart("/opt/mt102/"), "/opt/mt102");
    EXPECT_EQ(StripLastPathPart("mt102"), "mt102");
}

TEST(FolderUtils, ListFolderFilesMatchesExtensionInAnyCaseFoldersIncluded)
{
    TestFolder in;
    WriteBytes(in / "a.txt", "");
    WriteBytes(in / "PAY.TXT", "");
    WriteBytes(in / "b.txt.bak", "");
    WriteBytes(in / "c.dat", "");
    fs::create_directory(in / "old.txt");
    // Matching ignores letter case and looks only at the final extension: "b.txt.bak" and "c.dat"
    // are left out, while the folder "old.txt" is listed.
    auto files = ListFolderFiles(in.Dir(), ".txt");
    // Sorted because listing order is not fixed; byte order puts "PAY.TXT" before "a.txt".
    std::ranges::sort(files);
    EXPECT_EQ(files, (std::vector<fs::path>{in / "PAY.TXT", in / "a.txt", in / "old.txt"}));
    // A folder that does not exist gives an empty list; an exception would fail the test.
    EXPECT_TRUE(ListFolderFiles(in / "missing", ".txt").empty());
}

TEST(FolderUtils, RemoveEmptyFoldersKeepsContentAndTheInputFolder)
{
    TestFolder program;
    const std::string in = program / "In";
    fs::create_directories(in + "/a/b");
    fs::create_directories(in + "/c");
    WriteBytes(in + "/c/x.txt", "x");
    fs::create_directories(in + "/.hidden");
    fs::create_directories(in + "/locked/empty");
    // With owner write removed, "locked/empty" cannot be deleted; the test expects it to stay and
    // the call not to throw.
    fs::permissions(in + "/locked", fs::perms::owner_write, fs::perm_options::remove);
    // a/b goes, and then a, now empty, goes too; c keeps its file, .hidden is kept though empty,
    // and In itself, given here with a trailing slash, remains.
    RemoveEmptyFolders(in, in + "/");
    EXPECT_EQ(EntryNames(in), (std::vector<std::string>{".hidden", "c", "locked"}));
    EXPECT_EQ(EntryNames(in + "/locked"), (std::vector<std::string>{"empty"}));

    TestFolder empty;
    // An empty input folder given without a slash is kept as well.
    RemoveEmptyFolders(empty.Dir(), empty.Dir());
    EXPECT_TRUE(fs::exists(empty.Dir()));
}

namespace {

// Builds options that choose forced copying instead of a rename.
MoveOptions CopyPath(bool forceCopy)
{
    MoveOptions options;
    options.forceCopy = forceCopy;
    return options;
}

class MoveTest : public ::testing::Test {
protected:
    // Creates In/name each time it is called, so a loop can move a file of the same name twice.
    std::string Source(const std::string& name, const std::string& content)
    {
        fs::create_directories(m_root / "In");
        WriteBytes(m_root / ("In/" + name), content);
        return m_root / ("In/" + name);
    }
    TestFolder m_root;
};

} // namespace

TEST_F(MoveTest, TakesTheFirstFreeNameAfterTheWholeName)
{
    const std::string out = m_root / "Out/12.12.2026";
    fs::create_directories(out);
    WriteBytes(out + "/pay.txt", "0");
    WriteBytes(out + "/pay.txt_1", "1");
    // pay.txt and pay.txt_1 are taken, so the rename gets _2 and the copy then gets _3; the
    // counter is appended after the whole name, extension included.
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "rename");
        const std::string source = Source("pay.txt", "payment");
        // The target name comes from "pay.txt" alone: the "/any" part of the second argument does
        // not appear in the result.
        const std::string moved = MoveProcessedFile(source, "/any/pay.txt", out, CopyPath(copy));
        EXPECT_EQ(moved, out + (copy ? "/pay.txt_3" : "/pay.txt_2"));
        EXPECT_EQ(ReadBytes(moved), "payment");
        EXPECT_FALSE(fs::exists(source));
    }
    EXPECT_EQ(EntryNames(out),
              (std::vector<std::string>{"pay.txt", "pay.txt_1", "pay.txt_2", "pay.txt_3"}));
}

TEST_F(MoveTest, ReadOnlySourceMovesAndLeavesNothing)
{
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "rename");
        const std::string source = Source("ro.txt", "x");
        ::chmod(source.c_str(), S_IRUSR);
        MoveProcessedFile(source, "ro.txt", m_root / "Error", CopyPath(copy));
        EXPECT_TRUE(EntryNames(m_root / "In").empty());
    }
}

TEST_F(MoveTest, AcrossFileSystemsLeavesExactlyOneCompleteCopy)
{
    std::string content(300000, 'z');
    const std::string source = Source("big.txt", content);
    struct stat here {
    }, shm{};
    // The move can only be tested across devices when the source and /dev/shm have different
    // st_dev, which forces a copy instead of a rename.
    const bool crossDevice = ::stat(source.c_str(), &here) == 0 && ::stat("/dev/shm", &shm) == 0 &&
                             here.st_dev != shm.st_dev;
    if (!crossDevice)
        GTEST_SKIP() << "no second file system here";
    std::string target = "/dev/shm/mt102-move-XXXXXX";
    // mkdtemp fills in the XXXXXX of target in place, so target then names the made folder.
    ASSERT_NE(::mkdtemp(target.data()), nullptr);
    const std::string moved = MoveProcessedFile(source, "big.txt", target);
    EXPECT_EQ(ReadBytes(moved), content);
    // A single entry means no temporary or partial file was left beside the result.
    EXPECT_EQ(EntryNames(target), (std::vector<std::string>{"big.txt"}));
    EXPECT_FALSE(fs::exists(source));
    fs::remove_all(target);
}

TEST_F(MoveTest, FailedCopyLeavesNothingAndKeepsTheSource)
{
    fs::create_directories(m_root / "In/dir.txt"); // reading it fails mid-copy
    const std::string out = m_root / "Out";
    try {
        MoveProcessedFile(m_root / "In/dir.txt", "dir.txt", out, CopyPath(true));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message names the target the copy was aiming at, although nothing is left there.
        EXPECT_EQ(e.what(), kz::Cp1251("Не удалось скопировать файл ") + out + "/dir.txt");
    }
    EXPECT_TRUE(EntryNames(out).empty());
    EXPECT_TRUE(fs::exists(m_root / "In/dir.txt"));

    std::vector<std::string> reported;
    MoveOptions debug;
    debug.debug = true;
    debug.onDebugFailure = [&](std::string_view text) { reported.emplace_back(text); };
    // With debug on, a missing source returns an empty name and hands the system error text to the
    // callback instead of throwing.
    EXPECT_EQ(MoveProcessedFile(m_root / "In/gone.txt", "gone.txt", out, debug), "");
    EXPECT_EQ(reported, (std::vector<std::string>{"No such file or directory"}));
}

// A failed copy names the file as the move would have named it: the first free name.
TEST_F(MoveTest, FailedCopyNamesTheFirstFreeName)
{
    fs::create_directories(m_root / "In/dir.txt"); // reading it fails mid-copy
    const std::string out = m_root / "Out";
    fs::create_directories(out);
    WriteBytes(out + "/dir.txt", "0");
    try {
        MoveProcessedFile(m_root / "In/dir.txt", "dir.txt", out, CopyPath(true));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // dir.txt is taken, so the failed copy names dir.txt_1.
        EXPECT_EQ(e.what(), kz::Cp1251("Не удалось скопировать файл ") + out + "/dir.txt_1");
    }
    EXPECT_EQ(EntryNames(out), (std::vector<std::string>{"dir.txt"}));
}

TEST(UserLog, WritesDatedLinesAndTheSeparator)
{
    TestFolder program;
    kz::FixedClock clock(kz::LocalTime(2026, 12, 2, 9, 5, 7));
    UserLog log(program.Dir(), clock);
    // Each line is written as day.month.year ; hour without a leading zero:min:sec ; text, ending
    // in CRLF; an empty text writes the separator line instead.
    log.WriteUserLog(kz::Cp1251("Создание формы: Log. \r\nОШИБКА: boom"));
    log.WriteUserLog("");
    EXPECT_EQ(ReadBytes(program / "Log/UserLog.log"),
              kz::Cp1251("02.12.2026 ; 9:05:07 ; Создание формы: Log. \r\nОШИБКА: boom\r\n") +
                  "*-----------------------------------------------*\r\n");
}

TEST(TextFile, ReadsLinesUpToCtrlZ)
{
    TestFolder folder;
    // CRLF and LF end lines, a lone CR is dropped, so "c\rd" reads as "cd", and Ctrl-Z ends
    // reading, so "rest" is never returned.
    WriteBytes(folder / "t.txt", "a\r\nb\nc\rd\n\x1Arest\n");
    TextFile file;
    OpenTextForRead(file, folder / "t.txt");
    std::vector<std::string> lines;
    for (std::string line; ReadTextLine(file, line);)
        lines.push_back(line);
    // The file counts as at its end after Ctrl-Z, although bytes follow it.
    EXPECT_TRUE(TextAtEnd(file));
    CloseText(file);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "cd"}));
    EXPECT_THROW(OpenTextForRead(file, folder / "none.txt"), std::runtime_error);
}

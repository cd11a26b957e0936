#include "cycle/RequeueFile.h"

#include "kz/Error.h"
#include "support/CycleFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>

using namespace cycle::test;
using data::test::ReadBytes;
using data::test::TestFolder;
using data::test::WriteBytes;
namespace fs = std::filesystem;

namespace {

struct Case {
    const char* name;
    // "{P}" stands for the program folder, "{O}" for a folder beside it and
    // "{o}" for that folder's name.
    std::string path;
    std::string refusal; // the message before the path; empty when the file goes back
};

const Case kCases[] = {
    {"InsideError", "{P}Error/12.12.2026/pay.txt", ""},
    {"Out", "{P}Out/pay.txt", "Файл не из папки ошибок, не возвращён: "},
    {"In", "{P}In/pay.txt", "Файл не из папки ошибок, не возвращён: "},
    {"OutsideTheProgramFolder", "{O}secret.txt", "Файл не из папки ошибок, не возвращён: "},
    {"DotDotOutOfError", "{P}Error/12.12.2026/../../../{o}/secret.txt",
     "Файл не из папки ошибок, не возвращён: "},
    {"LinkToAFileOutside", "{P}Error/12.12.2026/outside.txt", "Это не файл, не возвращён: "},
    {"LinkToAFileOfError", "{P}Error/12.12.2026/inside.txt", "Это не файл, не возвращён: "},
    {"FolderInsideError", "{P}Error/12.12.2026/folder.txt", "Это не файл, не возвращён: "},
    {"Missing", "{P}Error/12.12.2026/gone.txt", "Файл не найден, он уже перенесён или удалён: "},
};

void Replace(std::string& text, const std::string& mark, const std::string& value)
{
    if (const auto at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), value);
}

// A program folder with a rejected file, files in Out and In, links and a
// folder among the rejected files, and a file outside.
struct ReturnFolders : CycleFixture {
    ReturnFolders()
    {
        fs::create_directories(Path("Error/12.12.2026"));
        WriteBytes(Path("Error/12.12.2026/pay.txt"), "rejected");
        WriteBytes(Path("Out/pay.txt"), "accepted");
        WriteBytes(Path("In/pay.txt"), "waiting");
        WriteBytes(m_outside / "secret.txt", "outside");
        fs::create_symlink(m_outside / "secret.txt", Path("Error/12.12.2026/outside.txt"));
        fs::create_symlink("pay.txt", Path("Error/12.12.2026/inside.txt"));
        fs::create_directory(Path("Error/12.12.2026/folder.txt"));
    }

    fs::path Resolved(std::string path) const
    {
        Replace(path, "{P}", m_folder.Dir());
        Replace(path, "{O}", m_outside.Dir());
        Replace(path, "{o}", fs::path(m_outside.Dir()).parent_path().filename());
        return path;
    }

    // What lies at each made path: a link's target, a folder's mark or a file's bytes.
    std::map<std::string, std::string> Made() const
    {
        std::map<std::string, std::string> made;
        for (const std::string& path :
             {Path("Out/pay.txt"), Path("In/pay.txt"), Path("Error/12.12.2026/pay.txt"),
              Path("Error/12.12.2026/outside.txt"), Path("Error/12.12.2026/inside.txt"),
              Path("Error/12.12.2026/folder.txt"), m_outside / "secret.txt"}) {
            const fs::file_status status = fs::symlink_status(path);
            made[path] = fs::is_symlink(status)     ? "link to " + fs::read_symlink(path).native()
                         : fs::is_directory(status) ? "folder"
                                                    : ReadBytes(path);
        }
        return made;
    }

    TestFolder m_outside;
};

class Requeue : public testing::TestWithParam<Case> {};

// Only a regular file of the Error folder goes back to In; anything else is
// refused with its reason, and nothing moves.
TEST_P(Requeue, OnlyARegularFileOfTheErrorFolderGoesBack)
{
    const Case& c = GetParam();
    ReturnFolders f;
    const fs::path path = f.Resolved(c.path);
    const std::map<std::string, std::string> before = f.Made();
    std::string refusal;
    fs::path moved;
    try {
        moved = cycle::RequeueFile(f.Module(), f.m_clock, path);
    } catch (const std::exception& e) {
        refusal = kz::TextOf(e).Utf8();
    }
    if (c.refusal.empty()) {
        EXPECT_EQ(refusal, "");
        EXPECT_EQ(moved, f.Path("In/pay_1.txt"));
        EXPECT_EQ(ReadBytes(moved), "rejected");
        EXPECT_FALSE(fs::exists(path));
        return;
    }
    EXPECT_EQ(refusal, c.refusal + path.native());
    EXPECT_EQ(f.Made(), before);
    EXPECT_EQ(f.Entries("In"), std::vector<std::string>{"pay.txt"});
}

INSTANTIATE_TEST_SUITE_P(Cases, Requeue, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace

// The installed mt102check, staged under a folder of the test as the package
// lays it out, on the per-user program folder it makes itself.
#include "ChildProcess.h"
#include "support/TestFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using cli::test::ChildProcess;
using cli::test::EnvChange;
using data::test::EntryNames;
namespace fs = std::filesystem;

namespace {

// The package's files staged under a folder of the test, and a home folder
// beside them.
class InstalledCommand : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string install = "DESTDIR='" + m_root + "' '" CMAKE_COMMAND "' --install '" +
                                    std::string(MT102_BUILD_DIR) + "' --prefix /usr > /dev/null";
        ASSERT_EQ(std::system(install.c_str()), 0);
        fs::create_directory(m_stage / "home");
    }

    std::vector<std::string> Command(std::vector<std::string> args) const
    {
        args.insert(args.begin(), m_root + "/usr/bin/mt102check");
        return args;
    }

    const data::test::TestFolder m_stage;
    const std::string m_root = m_stage / "root";
    const std::vector<EnvChange> m_env = {
        {"HOME", m_stage / "home"}, {"XDG_DATA_HOME", std::nullopt}, {"MT102_HOME", std::nullopt}};
    const fs::path m_program = m_stage / "home/.local/share/mt102";
};

TEST_F(InstalledCommand, FirstStartLaysOutThePerUserFolderThatThenWorks)
{
    const std::vector<std::string> process = Command({"process", "--now", "2026-12-12T10:00:00"});
    ChildProcess first(process, m_env);
    ASSERT_EQ(first.Finish(), 0) << first.Errors();
    EXPECT_EQ(first.Errors(), "Создана папка программы " + m_program.string() +
                                  ": входящие файлы кладите в " + (m_program / "In").string() +
                                  "\n");
    EXPECT_TRUE(fs::exists(m_program / "CONFIG/SIC.dbf"));
    EXPECT_TRUE(fs::exists(m_program / "print/otchet.frf"));
    EXPECT_EQ(fs::read_symlink(m_program / "kolva32.dll"), m_root + "/usr/lib/mt102/kolva32.dll");

    for (const auto& sample : fs::directory_iterator(m_root + "/usr/share/mt102/samples"))
        fs::copy_file(sample.path(), m_program / "In" / sample.path().filename());
    ChildProcess second(process, m_env);
    EXPECT_EQ(second.Finish(), 0) << second.Errors();
    EXPECT_EQ(second.Errors(), "");
    EXPECT_EQ(EntryNames(m_program / "Out"),
              (std::vector<std::string>{"judges_penalty_ok.txt", "pension_ok.txt"}));
    EXPECT_EQ(EntryNames(m_program / "Error/12.12.2026"),
              (std::vector<std::string>{"bad_block1.txt", "utf8_refused.txt"}));
}

// With no program folder laid out, check reads the template's field tables
// and leaves the home folder as it was.
TEST_F(InstalledCommand, CheckLaysNothingOut)
{
    const std::string samples = m_root + "/usr/share/mt102/samples/";
    ChildProcess accepted(Command({"check", samples + "pension_ok.txt"}), m_env);
    EXPECT_EQ(accepted.Finish(), 0) << accepted.Errors();
    ChildProcess rejected(Command({"check", samples + "bad_block1.txt"}), m_env);
    EXPECT_EQ(rejected.Finish(), 1) << rejected.Errors();
    EXPECT_NE(rejected.Output().find("bad_block1"), std::string::npos) << rejected.Output();
    EXPECT_EQ(EntryNames(m_stage / "home"), std::vector<std::string>{});
}

} // namespace

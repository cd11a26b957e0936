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

TEST(InstalledCommand, FirstStartLaysOutThePerUserFolderThatThenWorks)
{
    const data::test::TestFolder stage;
    const std::string root = stage / "root";
    const std::string install = "DESTDIR='" + root + "' '" CMAKE_COMMAND "' --install '" +
                                std::string(MT102_BUILD_DIR) + "' --prefix /usr > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    const std::vector<EnvChange> env = {
        {"HOME", stage / "home"}, {"XDG_DATA_HOME", std::nullopt}, {"MT102_HOME", std::nullopt}};
    const std::vector<std::string> process = {root + "/usr/bin/mt102check", "process", "--now",
                                              "2026-12-12T10:00:00"};
    const fs::path program = stage / "home/.local/share/mt102";

    ChildProcess first(process, env);
    ASSERT_EQ(first.Finish(), 0) << first.Errors();
    EXPECT_TRUE(fs::exists(program / "CONFIG/SIC.dbf"));
    EXPECT_TRUE(fs::exists(program / "print/otchet.frf"));
    EXPECT_EQ(fs::read_symlink(program / "kolva32.dll"), root + "/usr/lib/mt102/kolva32.dll");

    for (const auto& sample : fs::directory_iterator(root + "/usr/share/mt102/samples"))
        fs::copy_file(sample.path(), program / "In" / sample.path().filename());
    ChildProcess second(process, env);
    EXPECT_EQ(second.Finish(), 0) << second.Errors();
    EXPECT_EQ(EntryNames(program / "Out"),
              (std::vector<std::string>{"judges_penalty_ok.txt", "pension_ok.txt"}));
    EXPECT_EQ(EntryNames(program / "Error/12.12.2026"),
              (std::vector<std::string>{"bad_block1.txt", "utf8_refused.txt"}));
}

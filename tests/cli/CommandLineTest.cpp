// The command-line conventions of both executables, run as a user runs them.
#include "ChildProcess.h"
#include "Version.h"
#include "support/TestFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

using cli::test::ChildProcess;
using cli::test::EnvChange;
namespace fs = std::filesystem;

namespace {

// No display: --help, --version and a wrong option must not need one.
const std::vector<EnvChange> kNoDisplay = {{"DISPLAY", std::nullopt},
                                           {"WAYLAND_DISPLAY", std::nullopt},
                                           {"QT_QPA_PLATFORM", std::nullopt}};

// What one run of a command left behind: its exit status as ChildProcess::Finish returns it, plus
// everything it wrote to stdout and to stderr, so each check compares whole texts.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs one command to its end. The environment changes default to kNoDisplay, so help, version and
// wrong-option runs prove they need no display; the Qt test passes an empty list instead.
Outcome RunCommand(const std::vector<std::string>& args,
                   const std::vector<EnvChange>& env = kNoDisplay)
{
    ChildProcess child(args, env);
    const int status = child.Finish();
    return {status, child.Output(), child.Errors()};
}

// The executables under test: mt102check always, and the window program only when the build
// defines MT102_GUI, so the loop below covers one or two commands.
std::vector<std::string> Commands()
{
    std::vector<std::string> commands{MT102CHECK};
#ifdef MT102_GUI
    commands.emplace_back(MT102_GUI);
#endif
    return commands;
}

TEST(CommandLine, HelpVersionAndUnknownOption)
{
    for (const std::string& command : Commands()) {
        // The bare file name, such as "mt102check" from a full build path, is what --version must
        // print and is what tells the check tool apart from the window program.
        const std::string name = fs::path(command).filename();
        SCOPED_TRACE(name);

        const Outcome help = RunCommand({command, "--help"});
        EXPECT_EQ(help.status, 0);
        // The usage heading may be followed by a space and the synopsis on the same line, or by a
        // line break; both forms pass.
        EXPECT_TRUE(help.out.starts_with("Использование: ") ||
                    help.out.starts_with("Использование:\n"))
            << help.out;
        // These options and the MT102_HOME variable are common to both programs, so every help
        // text must name each of them.
        for (const char* option : {"--program-dir", "--help", "--version", "MT102_HOME"})
            EXPECT_NE(help.out.find(option), std::string::npos) << option;
        // --json and --watch belong to the check tool alone: presence is compared with checkTool,
        // so they must appear in its help and be absent from the window program's help.
        const bool checkTool = name == "mt102check";
        for (const char* option : {"--json", "--watch"})
            EXPECT_EQ(help.out.find(option) != std::string::npos, checkTool) << option;
        EXPECT_EQ(help.err, "");

        const Outcome version = RunCommand({command, "--version"});
        EXPECT_EQ(version.status, 0);
        // The version line is the program name, the product title in parentheses, the word for
        // version and kVersion, ended by one newline.
        EXPECT_EQ(version.out, name + " (Приём SWIFT-файлов), версия " + mt102::kVersion + "\n");

        const Outcome wrong = RunCommand({command, "--bogus"});
        // Wrong usage ends with status 2 and an empty stdout; stderr names the unknown option
        // first and the usage text follows.
        EXPECT_EQ(wrong.status, 2);
        EXPECT_EQ(wrong.out, "");
        EXPECT_TRUE(wrong.err.starts_with("Неизвестный параметр: --bogus\nИспользование:"))
            << wrong.err;
    }
}

TEST(CommandLine, CheckHelpNamesEveryOption)
{
    // Help asked for after a subcommand still prints the full help, so every command and option of
    // mt102check must be found in it.
    const Outcome help = RunCommand({MT102CHECK, "process", "--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"check", "process", "requeue", "find", "index", "--now", "--json",
                               "--cp1251", "--once", "--watch", "--iin", "--name", "--sender",
                               "--period", "--from", "--to", "--update", "--rebuild"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, WrongArgumentsOfMt102check)
{
    // Each case pairs the arguments given after the program path with the first line the program
    // must write to stderr.
    const struct {
        std::vector<std::string> args;
        std::string complaint;
    } cases[] = {
        {{}, "Не указана команда check, process, folders, requeue, find или index."},
        {{"folders", "a.txt"}, "Команда folders не принимает файлы."},
        {{"process", "--fix"}, "Параметр --fix относится к команде folders."},
        {{"copy"}, "Неизвестная команда: copy"},
        {{"process", "--once", "--watch"}, "Параметры --once и --watch несовместимы."},
        {{"check", "--watch", "a.txt"}, "Параметры --once и --watch относятся к команде process."},
        {{"process", "--program-dir"}, "Нет значения для --program-dir"},
        {{"requeue"}, "Не указаны файлы для возврата в обработку."},
        {{"requeue", "--once", "a.txt"}, "Параметры --once и --watch относятся к команде process."},
        {{"find", "a.txt"}, "Команда find не принимает файлы."},
        {{"find", "--iin", "87010112345"}, "Неверный ИИН --iin: 87010112345 (нужно 12 цифр)"},
        {{"find", "--period", "132026"},
         "Неверный период --period: 132026 (нужно ММГГГГ, например 112026)"},
        {{"find", "--from", "29.02.2026"}, "Неверная дата --from: 29.02.2026 (нужно ДД.ММ.ГГГГ)"},
        {{"find", "--to", "1.03.2026"}, "Неверная дата --to: 1.03.2026 (нужно ДД.ММ.ГГГГ)"},
        {{"find", "--from", "02.03.2026", "--to", "01.03.2026"}, "Дата --from позже даты --to."},
        {{"find", "--cp1251"}, "Параметр --cp1251 относится к команде check."},
        {{"process", "--name", "Ә"},
         "Параметры --iin, --name, --sender, --period, --from и --to относятся к команде find."},
        {{"requeue", "--json", "a.txt"}, "Параметр --json относится к командам check и find."},
        {{"index"}, "Укажите --update или --rebuild."},
        {{"index", "--update", "--rebuild"}, "Параметры --update и --rebuild несовместимы."},
        {{"find", "--rebuild"}, "Параметры --update и --rebuild относятся к команде index."},
    };
    for (const auto& c : cases) {
        // The program path comes first, then the case's arguments; the empty case runs mt102check
        // with no arguments at all.
        std::vector<std::string> args{MT102CHECK};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Outcome run = RunCommand(args);
        EXPECT_EQ(run.status, 2) << c.complaint;
        // Appending "\n" makes the complaint the whole first stderr line, not just its start; the
        // usage text may follow it.
        EXPECT_TRUE(run.err.starts_with(c.complaint + "\n")) << run.err;
    }
}

#ifdef MT102_GUI
TEST(CommandLine, WindowProgramWithoutDisplayTellsSoInOneLine)
{
    // Appended to every no-display message: it points to mt102check process as the way to take In
    // files without a window.
    const std::string hint = "; файлы папки In без окна принимает команда mt102check process\n";
    const struct {
        const char* name;
        std::vector<EnvChange> env;
        std::string reason;
    } cases[] = {
        {"none set", kNoDisplay, "не заданы переменные DISPLAY и WAYLAND_DISPLAY"},
        {"none there",
         {{"DISPLAY", ":9"}, {"WAYLAND_DISPLAY", std::nullopt}, {"QT_QPA_PLATFORM", std::nullopt}},
         "не удалось подключиться к дисплею :9"},
    };
    // The first case clears every display variable; the second sets DISPLAY to ":9", where no
    // display is expected, so the reason names the failed connection instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = RunCommand({MT102_GUI}, c.env);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // The whole of stderr must be exactly one line: the prefix, the case's reason and the
        // hint.
        EXPECT_EQ(run.err, "Нет графического дисплея: " + c.reason + hint);
    }
}

// Qt's own options pass; what Qt does not take either is refused.
TEST(CommandLine, WindowProgramRefusesWhatQtLeaves)
{
    // Qt itself takes "-platform offscreen", so no display is needed; "leftover" is what Qt does
    // not take, and the program must refuse it with status 2.
    const Outcome run = RunCommand({MT102_GUI, "-platform", "offscreen", "leftover"}, {});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.find("Неизвестный параметр: leftover\n") != std::string::npos) << run.err;
}
#endif

} // namespace

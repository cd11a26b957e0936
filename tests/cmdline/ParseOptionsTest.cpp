// The one option table read for each program: what each takes, what it refuses.
#include "cmdline/ParseOptions.h"

#include <gtest/gtest.h>

using cmdline::kCheckTool;
using cmdline::kWindowProgram;
using cmdline::ParseOptions;

namespace {

// Each case names a program, its arguments, the operands left over and the complaint. An empty
// complaint means the arguments were accepted. For example, "check --json a.txt" for the check
// tool leaves "check" and "a.txt", while "--json" given to the window program is refused as
// unknown. With "--bogus --program-dir", only the first of the two faults is reported.
TEST(ParseOptions, ReadsEachProgramsOwnOptions)
{
    const struct {
        const char* name;
        cmdline::Program program;
        std::vector<std::string> args;
        std::vector<std::string> operands;
        std::string complaint;
    } cases[] = {
        {"commands and files stay operands",
         kCheckTool,
         {"check", "--json", "a.txt"},
         {"check", "a.txt"},
         ""},
        {"Qt's options stay operands",
         kWindowProgram,
         {"-platform", "offscreen"},
         {"-platform", "offscreen"},
         ""},
        {"another program's option is unknown",
         kWindowProgram,
         {"--json"},
         {},
         "Неизвестный параметр: --json"},
        {"the first complaint counts",
         kCheckTool,
         {"--bogus", "--program-dir"},
         {},
         "Неизвестный параметр: --bogus"},
        {"a value is missing",
         kCheckTool,
         {"process", "--now"},
         {"process"},
         "Нет значения для --now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same table is parsed for both programs, so each case only changes which program the
        // options are read for.
        const cmdline::ParsedOptions parsed = ParseOptions(c.args, c.program);
        EXPECT_EQ(parsed.operands, c.operands);
        EXPECT_EQ(parsed.complaint, c.complaint);
    }
}

// "--program-dir" is given twice. The second one takes "--json" as its value, so "/a" is dropped
// and "--json" is never seen as a flag.
TEST(ParseOptions, ValuesInTheirOrderTheLastOneCounting)
{
    const cmdline::ParsedOptions parsed =
        ParseOptions({"--program-dir", "/a", "--watch", "--program-dir", "--json"}, kCheckTool);
    // This is asserted rather than expected, so a null Value ends the test before the dereference
    // below.
    ASSERT_NE(parsed.Value("--program-dir"), nullptr);
    // A value is taken as it is, even one that looks like an option.
    EXPECT_EQ(*parsed.Value("--program-dir"), "--json");
    EXPECT_TRUE(parsed.Has("--watch"));
    EXPECT_FALSE(parsed.Has("--json"));
    EXPECT_EQ(parsed.complaint, "");
}

// The "-h" comes after an unknown option and "--version" after an operand, yet both flags are
// still set for either program.
TEST(ParseOptions, HelpAndVersionAnywhere)
{
    for (const cmdline::Program program : {kWindowProgram, kCheckTool}) {
        EXPECT_TRUE(ParseOptions({"--bogus", "-h"}, program).help);
        EXPECT_TRUE(ParseOptions({"x", "--version"}, program).version);
    }
}

TEST(OptionsHelp, ListsOnlyTheProgramsOwnOptionsAligned)
{
    EXPECT_EQ(cmdline::OptionsHelp(kWindowProgram),
              "  --program-dir ПАПКА  папка программы (config.ini, CONFIG, In, Out, Error, Log,\n"
              "                       LogErr, Upd)\n"
              "  --help               показать эту справку\n"
              "  --version            показать версию программы\n");
    const std::string check = cmdline::OptionsHelp(kCheckTool);
    // Every entry of the shared option table must appear in the check tool's help, as two spaces,
    // its name and a space.
    for (const cmdline::Option& option : cmdline::Options())
        EXPECT_NE(check.find("  " + std::string(option.name) + " "), std::string::npos)
            << option.name;
    // The --now entry is wider than the help column, yet its text still follows on the same line
    // after two spaces.
    EXPECT_NE(check.find("  --now ГГГГ-ММ-ДДTЧЧ:ММ:СС  считать"), std::string::npos) << check;
}

} // namespace

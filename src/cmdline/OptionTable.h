#pragma once

#include <span>
#include <string>
#include <string_view>

namespace cmdline {

// The programs an option belongs to, as bits.
enum Program : unsigned {
    kWindowProgram = 1u, // mt102
    kCheckTool = 2u,     // mt102check
};

// One option of the command line, written once for every program that takes it.
struct Option {
    std::string_view name;      // "--program-dir"
    std::string_view shortName; // "-h", or empty
    std::string_view valueName; // what its value is called in the help; empty for a flag
    std::string_view help;      // UTF-8; a line break continues under the first line
    unsigned programs;          // Program bits
};

// Every option of both programs.
std::span<const Option> Options();

// The option `arg` names for `program` (long or short name); null when none.
const Option* FindOption(std::string_view arg, Program program);

// The options of `program` as its --help lists them, one line (or more) each.
std::string OptionsHelp(Program program);

} // namespace cmdline

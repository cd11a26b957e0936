#pragma once

#include "OptionTable.h"

#include <string>
#include <utility>
#include <vector>

namespace cmdline {

// What a command line holds for one program, option by option.
struct ParsedOptions {
    bool help = false;    // --help or -h anywhere
    bool version = false; // --version anywhere
    // Every other option of the program in the order given, with its value
    // (empty for a flag).
    std::vector<std::pair<std::string_view, std::string>> given;
    // The arguments that are no option: commands, files, Qt's own options
    // (written with one dash).
    std::vector<std::string> operands;
    // The first thing wrong (UTF-8), empty when nothing is.
    std::string complaint;

    // The value last given for `name`; null when it was not given.
    const std::string* Value(std::string_view name) const;
    bool Has(std::string_view name) const { return Value(name) != nullptr; }
};

// Reads the options of `program` out of `args` (without the program's name).
// An argument of two dashes that is no option of the program is wrong, as is
// an option without its value.
ParsedOptions ParseOptions(const std::vector<std::string>& args, Program program);

} // namespace cmdline

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gui {

// The options of the window program, read before the window system starts,
// so that --help and --version need no display.
struct ProgramOptions {
    enum class Request { Run, Help, Version, Wrong };

    Request request = Request::Run;
    std::optional<std::filesystem::path> programDir; // --program-dir
    std::string complaint;                           // for Wrong, UTF-8
    // The arguments left for Qt's own options (-platform, -style, ...).
    std::vector<std::string> rest;
};

// Reads ours out of `args` (without the program name). An option of two
// dashes that is not ours is wrong; Qt's own are written with one.
ProgramOptions ParseProgramOptions(const std::vector<std::string>& args);

extern const char* const kProgramUsage;
std::string ProgramHelp();

} // namespace gui

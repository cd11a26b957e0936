#pragma once

#include "payments/PaymentQuery.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cli {

// What one run of mt102check is asked to do.
struct CliOptions {
    enum class Command { Check, Process, Folders, Requeue, Find, Index, Help, Version };

    Command command = Command::Check;
    std::optional<std::filesystem::path> programDir; // --program-dir
    std::optional<std::chrono::local_seconds> now;
    bool json = false;            // check: one JSON object per file; find: a JSON array
    bool cp1251 = false;          // check: the report's exact bytes instead of UTF-8 with LF
    bool once = false;            // process: one cycle only
    bool watch = false;           // process: cycles until a signal ends them
    bool fix = false;             // folders: the mapped folders written into config.ini
    bool update = false;          // index: the files the index lacks added
    bool rebuild = false;         // index: the index made anew
    payments::PaymentQuery query; // find
    bool queryGiven = false;      // some search option was given
    std::vector<std::filesystem::path> files;
};

// The options, or a message (UTF-8) saying what is wrong with the arguments.
// --help and --version win over everything else.
std::variant<CliOptions, std::string> ParseArguments(const std::vector<std::string>& args);

// "YYYY-MM-DDTHH:MM:SS" as a local moment.
std::optional<std::chrono::local_seconds> ParseMoment(const std::string& text);

// The short usage that follows a complaint about the arguments.
extern const char* const kUsage;
// The whole help --help prints after the usage.
std::string HelpText();

} // namespace cli

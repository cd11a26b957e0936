#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cli {

// What one run of mt102check is asked to do.
struct CliOptions {
    enum class Command { Check, Process };

    Command command = Command::Check;
    std::filesystem::path programDir;
    std::optional<std::chrono::local_seconds> now;
    bool json = false;   // check: one JSON object per file
    bool cp1251 = false; // check: the report's exact bytes instead of UTF-8 with LF
    bool once = false;   // process: one cycle only
    std::vector<std::filesystem::path> files;
};

// The options, or a message (UTF-8) saying what is wrong with the arguments.
std::variant<CliOptions, std::string>
ParseArguments(const std::vector<std::string>& args,
               const std::filesystem::path& defaultProgramDir);

// "YYYY-MM-DDTHH:MM:SS" as a local moment.
std::optional<std::chrono::local_seconds> ParseMoment(const std::string& text);

extern const char* const kUsage;

} // namespace cli

#include "CliOptions.h"

#include <cstdio>

namespace cli {

const char* const kUsage =
    "Использование:\n"
    "  mt102check check [--program-dir DIR] [--now YYYY-MM-DDTHH:MM:SS] [--json] [--cp1251] "
    "FILE...\n"
    "  mt102check process [--program-dir DIR] [--now YYYY-MM-DDTHH:MM:SS] [--once]\n";

std::optional<std::chrono::local_seconds> ParseMoment(const std::string& text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                    &second, &tail) != 6)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 ||
        second < 0)
        return std::nullopt;
    return std::chrono::local_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second};
}

namespace {

// Applies --program-dir or --now; the error message, empty when none.
std::string TakeValueOption(CliOptions& options, const std::string& name, const std::string& value)
{
    if (name == "--program-dir") {
        options.programDir = value;
        return {};
    }
    options.now = ParseMoment(value);
    return options.now ? std::string() : "Неверное время --now: " + value;
}

std::string TakeFlag(CliOptions& options, const std::string& name)
{
    bool* flag = name == "--json"     ? &options.json
                 : name == "--cp1251" ? &options.cp1251
                 : name == "--once"   ? &options.once
                                      : nullptr;
    if (!flag)
        return "Неизвестный параметр: " + name;
    *flag = true;
    return {};
}

} // namespace

std::variant<CliOptions, std::string> ParseArguments(const std::vector<std::string>& args,
                                                     const std::filesystem::path& defaultProgramDir)
{
    CliOptions options;
    options.programDir = defaultProgramDir;
    if (args.empty() || (args[0] != "check" && args[0] != "process"))
        return std::string("Не указана команда check или process.");
    options.command =
        args[0] == "check" ? CliOptions::Command::Check : CliOptions::Command::Process;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            options.files.emplace_back(arg);
            continue;
        }
        std::string error;
        if (arg == "--program-dir" || arg == "--now") {
            if (i + 1 == args.size())
                return "Нет значения для " + arg;
            error = TakeValueOption(options, arg, args[++i]);
        } else {
            error = TakeFlag(options, arg);
        }
        if (!error.empty())
            return error;
    }
    if (options.command == CliOptions::Command::Check && options.files.empty())
        return std::string("Не указаны файлы для проверки.");
    if (options.command == CliOptions::Command::Process && !options.files.empty())
        return std::string("Команда process не принимает файлы.");
    return options;
}

} // namespace cli

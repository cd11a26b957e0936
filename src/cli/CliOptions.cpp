#include "CliOptions.h"

#include <cstdio>

namespace cli {

const char* const kUsage =
    "Использование:\n"
    "  mt102check check [--program-dir ПАПКА] [--now ГГГГ-ММ-ДДTЧЧ:ММ:СС] [--json] [--cp1251] "
    "ФАЙЛ...\n"
    "  mt102check process [--program-dir ПАПКА] [--now ГГГГ-ММ-ДДTЧЧ:ММ:СС] [--once | --watch]\n"
    "  mt102check --help | --version\n";

const char* const kHelp =
    "mt102check - приём платёжных файлов SWIFT MT102 без окна программы.\n"
    "\n"
    "Команды:\n"
    "  check ФАЙЛ...  проверить файлы, ничего не меняя на диске, и вывести отчёт\n"
    "                 об ошибках каждого файла\n"
    "  process        обработать файлы папки In, как это делает программа: принятые\n"
    "                 перенести в Out, отвергнутые - в Error с отчётом в LogErr,\n"
    "                 записать протокол дня и статистику; выводит строки монитора\n"
    "\n"
    "Параметры:\n"
    "  --program-dir ПАПКА  папка программы (config.ini, CONFIG, In, Out, Error, Log,\n"
    "                       LogErr, Upd)\n"
    "  --now ГГГГ-ММ-ДДTЧЧ:ММ:СС  считать текущим это время (по умолчанию - часы\n"
    "                       системы)\n"
    "  --json               check: по одному объекту JSON на файл\n"
    "  --cp1251             check: отчёт в кодировке Windows-1251 с концами строк CR LF\n"
    "  --once               process: только один цикл обработки\n"
    "  --watch              process: работать непрерывно (цикл каждые 500 мс и сразу,\n"
    "                       как в In появится файл) до сигнала SIGTERM или SIGINT;\n"
    "                       сигнал завершает работу после файла, который в обработке\n"
    "  --help               показать эту справку\n"
    "  --version            показать версию программы\n"
    "\n"
    "Без --watch команда process работает, пока в папке In есть файлы.\n"
    "\n"
    "Папка программы: значение --program-dir, иначе переменная окружения MT102_HOME,\n"
    "иначе у установленной программы - $XDG_DATA_HOME/mt102 (~/.local/share/mt102),\n"
    "у программы из папки сборки - папка самой программы. Установленная программа\n"
    "при запуске дополняет папку недостающим (рабочие папки, таблицы полей, пустые\n"
    "таблицы, шаблоны печати, справка), ничего не заменяя.\n"
    "\n"
    "Код завершения: 0 - все файлы приняты или работа окончена, 1 - файл отвергнут\n"
    "или ошибка остановила обработку, 2 - запуск невозможен (неверные параметры,\n"
    "нет папки CONFIG, таблица полей не читается).\n";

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
        options.programDir = std::filesystem::path(value);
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
                 : name == "--watch"  ? &options.watch
                                      : nullptr;
    if (!flag)
        return "Неизвестный параметр: " + name;
    *flag = true;
    return {};
}

// --help or --version anywhere among the arguments.
std::optional<CliOptions::Command> InfoRequest(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return CliOptions::Command::Help;
        if (arg == "--version")
            return CliOptions::Command::Version;
    }
    return std::nullopt;
}

// What the command does not take; empty when the options fit it.
std::string Mismatch(const CliOptions& options)
{
    if (options.command == CliOptions::Command::Check && options.files.empty())
        return "Не указаны файлы для проверки.";
    if (options.command == CliOptions::Command::Process && !options.files.empty())
        return "Команда process не принимает файлы.";
    if (options.command == CliOptions::Command::Check && (options.once || options.watch))
        return "Параметры --once и --watch относятся к команде process.";
    if (options.once && options.watch)
        return "Параметры --once и --watch несовместимы.";
    return {};
}

} // namespace

std::variant<CliOptions, std::string> ParseArguments(const std::vector<std::string>& args)
{
    CliOptions options;
    if (const auto info = InfoRequest(args)) {
        options.command = *info;
        return options;
    }
    if (args.empty())
        return std::string("Не указана команда check или process.");
    if (args[0] != "check" && args[0] != "process")
        return (args[0].starts_with("-") ? "Неизвестный параметр: " : "Неизвестная команда: ") +
               args[0];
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
    if (std::string mismatch = Mismatch(options); !mismatch.empty())
        return mismatch;
    return options;
}

} // namespace cli

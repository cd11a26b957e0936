/*
 * Turns the mt102check command line into CliOptions or a complaint text, and holds the usage and
 * help texts. ParseArguments hands the words to the shared option parser, requires a known command
 * as the first word, and applies the given options in their order. It then checks that the files
 * and options fit the command and returns the first complaint found in place of the options.
 * --help and --version win over everything else. ParseMoment reads --now, and the find filters are
 * set and checked by the query-option functions.
 */
#include "CliOptions.h"

#include "QueryOptions.h"
#include "cmdline/ParseOptions.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

namespace cli {

const char* const kUsage =
    "Использование:\n"
    "  mt102check check [--program-dir ПАПКА] [--now ГГГГ-ММ-ДДTЧЧ:ММ:СС] [--json] [--cp1251] "
    "ФАЙЛ...\n"
    "  mt102check process [--program-dir ПАПКА] [--now ГГГГ-ММ-ДДTЧЧ:ММ:СС] [--once | --watch]\n"
    "  mt102check folders [--program-dir ПАПКА] [--fix]\n"
    "  mt102check requeue [--program-dir ПАПКА] [--now ГГГГ-ММ-ДДTЧЧ:ММ:СС] ФАЙЛ...\n"
    "  mt102check find [--program-dir ПАПКА] [--iin ИИН] [--name ТЕКСТ] [--sender ТЕКСТ]\n"
    "                  [--period ММГГГГ] [--from ДД.ММ.ГГГГ] [--to ДД.ММ.ГГГГ] [--json]\n"
    "  mt102check index --update | --rebuild [--program-dir ПАПКА] [--now ГГГГ-ММ-ДДTЧЧ:ММ:СС]\n"
    "  mt102check --help | --version\n";

std::string HelpText()
{
    // The option list is taken from cmdline::OptionsHelp for this tool, so it follows the options
    // the parser knows rather than text written here.
    return "mt102check - приём платёжных файлов SWIFT MT102 без окна программы.\n"
           "\n"
           "Команды:\n"
           "  check ФАЙЛ...  проверить файлы, ничего не меняя на диске, и вывести отчёт\n"
           "                 об ошибках каждого файла\n"
           "  process        обработать файлы папки In, как это делает программа: принятые\n"
           "                 перенести в Out, отвергнутые - в Error с отчётом в LogErr,\n"
           "                 записать протокол дня и статистику; выводит строки монитора\n"
           "  folders        показать пять рабочих папок: как они записаны в config.ini\n"
           "                 и какие используются (путь Windows - папка программы с тем же\n"
           "                 именем), есть ли они\n"
           "  requeue ФАЙЛ...\n"
           "                 вернуть отвергнутые файлы в обработку: каждый переносится\n"
           "                 в In под свободным именем (следующий цикл проверит его\n"
           "                 заново), протокол дня и журнал пользователя называют оба\n"
           "                 пути, отчёт об ошибках остаётся на месте; берётся только\n"
           "                 обычный файл из папки Error (не ссылка и не папка)\n"
           "  find           найти записи списков в индексе платежей: по ИИН, началу\n"
           "                 фамилии, отправителю, периоду, дате приёма; выводит таблицу\n"
           "                 (последняя строка - число записей и их сумма) или JSON\n"
           "  index          дополнить индекс платежей файлами Out и Error, которых в нём\n"
           "                 нет (--update), или создать его заново (--rebuild)\n"
           "\n"
           "Индекс платежей (Index/payments.sqlite в папке программы) ведёт каждый цикл\n"
           "обработки: файл, его заголовок и все записи его списка, принят он или нет.\n"
           "\n"
           "Параметры:\n" +
           cmdline::OptionsHelp(cmdline::kCheckTool) +
           "\n"
           "Без --watch команда process работает, пока в папке In есть файлы. Сигнал\n"
           "SIGTERM, SIGINT или SIGHUP завершает process после файла, который в обработке.\n"
           "\n"
           "Папка программы: значение --program-dir, иначе переменная окружения MT102_HOME,\n"
           "иначе у установленной программы - $XDG_DATA_HOME/mt102 (~/.local/share/mt102),\n"
           "у программы из папки сборки - папка самой программы. Установленная программа\n"
           "при запуске дополняет папку недостающим (рабочие папки, таблицы полей, пустые\n"
           "таблицы, шаблоны печати, справка), ничего не заменяя; команда check папку\n"
           "не меняет и без папки CONFIG читает таблицы полей из установленного образца.\n"
           "\n"
           "Код завершения: 0 - все файлы приняты или работа окончена, 1 - файл отвергнут,\n"
           "ошибка остановила обработку, файл не возвращён (requeue) или нет папки In\n"
           "или Log (folders), 2 - запуск невозможен (неверные параметры, нет папки CONFIG\n"
           "или папки In, таблица полей не читается, индекс не читается), 3 - process\n"
           "без --watch остановлен сигналом, а в папке In остались файлы.\n"
           "Команда find: 0 - записи найдены, 1 - ничего не найдено, 2 - ошибка.\n";
}

std::optional<std::chrono::local_seconds> ParseMoment(const std::string& text)
{
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    char tail = 0;
    // The trailing %c makes sscanf return 7 when anything follows the seconds, so
    // "2026-03-10T09:30:00Z" is refused. Widths are maximums, so "2026-3-5T9:30:00" is read.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute,
                    &second, &tail) != 6)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month},
                                           std::chrono::day{day}};
    // date.ok() refuses impossible days such as 2026-02-30; the range checks refuse values such as
    // hour 24.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 ||
        second < 0)
        return std::nullopt;
    // A local time with no zone attached, e.g. 2026-03-10T09:30:00 is that day's midnight plus 9 h
    // 30 min.
    return std::chrono::local_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second};
}

namespace {

// One table serves both directions: FindCommand maps name to command, and CommandName maps command
// to name.
constexpr std::array<std::pair<std::string_view, CliOptions::Command>, 6> kCommands = {{
    {"check", CliOptions::Command::Check},
    {"process", CliOptions::Command::Process},
    {"folders", CliOptions::Command::Folders},
    {"requeue", CliOptions::Command::Requeue},
    {"find", CliOptions::Command::Find},
    {"index", CliOptions::Command::Index},
}};

std::optional<CliOptions::Command> FindCommand(std::string_view name)
{
    for (const auto& [commandName, command] : kCommands)
        if (name == commandName)
            return command;
    return std::nullopt;
}

std::string_view CommandName(CliOptions::Command command)
{
    for (const auto& [name, known] : kCommands)
        if (known == command)
            return name;
    // Help and Version are not in the table and get an empty name.
    return {};
}

// The flags of mt102check, each with the field it sets.
bool* FlagField(CliOptions& options, std::string_view name)
{
    // Value options get nullptr here and so are left to the branches before it in TakeOptions.
    return name == "--json"      ? &options.json
           : name == "--cp1251"  ? &options.cp1251
           : name == "--once"    ? &options.once
           : name == "--watch"   ? &options.watch
           : name == "--fix"     ? &options.fix
           : name == "--update"  ? &options.update
           : name == "--rebuild" ? &options.rebuild
                                 : nullptr;
}

// The options given, applied in their order (the last value counts); the
// complaint about a value, empty when none.
std::string TakeOptions(CliOptions& options, const cmdline::ParsedOptions& parsed)
{
    // A later value overwrites an earlier one, so "--program-dir /a --program-dir /b" gives /b. A
    // bad --now value stops at once, even if a good one follows.
    for (const auto& [name, value] : parsed.given) {
        if (name == "--program-dir") {
            options.programDir = std::filesystem::path(value);
        } else if (name == "--now") {
            options.now = ParseMoment(value);
            if (!options.now)
                return "Неверное время --now: " + value;
        } else if (IsQueryOption(name)) {
            // queryGiven is set before the value is checked, so even a refused filter marks the
            // query as given.
            options.queryGiven = true;
            if (std::string complaint = SetQueryField(options.query, name, value);
                !complaint.empty())
                return complaint;
        } else if (bool* flag = FlagField(options, name)) {
            *flag = true;
        }
    }
    return {};
}

// Whether the command takes files or not, and is given them; empty when so.
std::string FilesMismatch(const CliOptions& options)
{
    using Command = CliOptions::Command;
    // check and requeue need at least one file; every other command refuses files.
    if (options.command == Command::Check && options.files.empty())
        return "Не указаны файлы для проверки.";
    if (options.command == Command::Requeue && options.files.empty())
        return "Не указаны файлы для возврата в обработку.";
    if (options.command != Command::Check && options.command != Command::Requeue &&
        !options.files.empty())
        return "Команда " + std::string(CommandName(options.command)) + " не принимает файлы.";
    return {};
}

// The first option the command does not take, or options that exclude each
// other; empty when the options fit.
std::string OptionsMismatch(const CliOptions& options)
{
    using Command = CliOptions::Command;
    const Command command = options.command;
    // The rules are tried in this order and only the first that holds is reported. For example,
    // "process --json --fix" complains of --fix, the second rule, before --json, the fourth.
    const std::pair<bool, const char*> rules[] = {
        {command != Command::Process && (options.once || options.watch),
         "Параметры --once и --watch относятся к команде process."},
        {command != Command::Folders && options.fix, "Параметр --fix относится к команде folders."},
        {command != Command::Check && options.cp1251,
         "Параметр --cp1251 относится к команде check."},
        {command != Command::Check && command != Command::Find && options.json,
         "Параметр --json относится к командам check и find."},
        {command != Command::Find && options.queryGiven,
         "Параметры --iin, --name, --sender, --period, --from и --to относятся к команде find."},
        {command != Command::Index && (options.update || options.rebuild),
         "Параметры --update и --rebuild относятся к команде index."},
        {options.once && options.watch, "Параметры --once и --watch несовместимы."},
        {options.update && options.rebuild, "Параметры --update и --rebuild несовместимы."},
        {command == Command::Index && !options.update && !options.rebuild,
         "Укажите --update или --rebuild."},
    };
    for (const auto& [wrong, complaint] : rules)
        if (wrong)
            return complaint;
    // The find filters are only checked once every rule above has passed.
    return QueryMismatch(options.query);
}

} // namespace

std::variant<CliOptions, std::string> ParseArguments(const std::vector<std::string>& args)
{
    const cmdline::ParsedOptions parsed = cmdline::ParseOptions(args, cmdline::kCheckTool);
    CliOptions options;
    // Help and version are answered before any other check, so "mt102check --help" works without a
    // command.
    if (parsed.help || parsed.version) {
        options.command = parsed.help ? CliOptions::Command::Help : CliOptions::Command::Version;
        return options;
    }
    if (args.empty())
        return std::string("Не указана команда check, process, folders, requeue, find или index.");
    const std::optional<CliOptions::Command> command = FindCommand(args[0]);
    // A first word starting with "-" is reported as an unknown parameter: "mt102check --json check
    // f" complains of --json.
    if (!command)
        return (args[0].starts_with("-") ? "Неизвестный параметр: " : "Неизвестная команда: ") +
               args[0];
    // The parser's complaint is reported only after the command is known, so an unknown command is
    // named first.
    if (!parsed.complaint.empty())
        return parsed.complaint;
    options.command = *command;
    // The command is the first operand; the files follow it.
    options.files.assign(parsed.operands.begin() + 1, parsed.operands.end());
    // Values are applied first, then the file count is checked, then the fit of options, each step
    // returning its first complaint.
    if (std::string error = TakeOptions(options, parsed); !error.empty())
        return error;
    if (std::string mismatch = FilesMismatch(options); !mismatch.empty())
        return mismatch;
    if (std::string mismatch = OptionsMismatch(options); !mismatch.empty())
        return mismatch;
    return options;
}

} // namespace cli

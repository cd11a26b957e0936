/*
 * Holds one table of command-line options for both programs, each entry tagged with the program
 * bits it belongs to. FindOption and OptionsHelp filter the table by those bits, so an option
 * marked only for one program is unknown to the other. HelpLines lays out each entry for --help,
 * with its description starting at a fixed column.
 */
#include "OptionTable.h"

#include "kz/Cp1251Text.h"

#include <algorithm>
#include <array>

namespace cmdline {

namespace {

constexpr unsigned kBoth = kWindowProgram | kCheckTool;

// The order here is the order --help lists the options in. FindOption returns the first match, so
// a repeated name would hide the later entry.
constexpr std::array kOptions = {
    Option{"--program-dir", "", "ПАПКА",
           "папка программы (config.ini, CONFIG, In, Out, Error, Log,\nLogErr, Upd)", kBoth},
    Option{"--now", "", "ГГГГ-ММ-ДДTЧЧ:ММ:СС",
           "считать текущим это время (по умолчанию - часы\nсистемы)", kCheckTool},
    Option{
        "--json", "", "",
        "check: по одному объекту JSON на файл; find: массив\nобъектов JSON, по одному на запись",
        kCheckTool},
    Option{"--cp1251", "", "", "check: отчёт в кодировке Windows-1251 с концами строк CR LF",
           kCheckTool},
    Option{"--once", "", "", "process: только один цикл обработки", kCheckTool},
    Option{"--watch", "", "",
           "process: работать непрерывно (цикл каждые 500 мс и сразу,\n"
           "как в In появится файл) до сигнала SIGTERM, SIGINT\n"
           "или SIGHUP",
           kCheckTool},
    Option{"--fix", "", "",
           "folders: записать в config.ini вместо путей Windows папки\n"
           "программы, которыми они заменены (прежний файл остаётся\n"
           "как config.ini.bak)",
           kCheckTool},
    Option{"--iin", "", "ИИН", "find: ИИН получателя (12 цифр)", kCheckTool},
    Option{"--name", "", "ТЕКСТ",
           "find: начало фамилии (регистр букв не важен, казахские\nбуквы тоже)", kCheckTool},
    Option{"--sender", "", "ТЕКСТ", "find: ИДН отправителя или часть его наименования", kCheckTool},
    Option{"--period", "", "ММГГГГ", "find: период платежа", kCheckTool},
    Option{"--from", "", "ДД.ММ.ГГГГ", "find: дата приёма файла не раньше этой", kCheckTool},
    Option{"--to", "", "ДД.ММ.ГГГГ", "find: дата приёма файла не позже этой", kCheckTool},
    Option{"--update", "", "",
           "index: добавить в индекс файлы Out и Error, которых в нём\n"
           "нет, и забыть те, которых больше нет на месте",
           kCheckTool},
    Option{"--rebuild", "", "", "index: создать индекс заново из файлов Out и Error", kCheckTool},
    Option{"--help", "-h", "", "показать эту справку", kBoth},
    Option{"--version", "", "", "показать версию программы", kBoth},
};

// The help text starts in this column (in characters, not bytes).
constexpr std::size_t kHelpColumn = 23;

// Pads the head to the help column; a head that comes within two characters of it, or goes past
// it, gets just two spaces. For example "  --iin ИИН" is 11 characters, so 12 spaces follow, and "
// --program-dir ПАПКА" is 21, so 2 follow.
std::string HelpLines(const Option& option)
{
    std::string head = "  " + std::string(option.name);
    if (!option.valueName.empty())
        head += " " + std::string(option.valueName);
    // The count is in characters because the value names are Cyrillic, which take two bytes each
    // in UTF-8.
    const std::size_t width = kz::Utf8CharacterCount(head);
    head += std::string(width + 2 > kHelpColumn ? 2 : kHelpColumn - width, ' ');
    std::string lines = head;
    // Each line break restarts at the help column, so the continuation lines sit under the first
    // line's text.
    for (const char c : option.help)
        lines += c == '\n' ? "\n" + std::string(kHelpColumn, ' ') : std::string(1, c);
    return lines + '\n';
}

} // namespace

std::span<const Option> Options()
{
    return kOptions;
}

const Option* FindOption(std::string_view arg, Program program)
{
    // The short name is compared only when an option has one, so an empty argument never matches
    // an option without a short name.
    for (const Option& option : kOptions)
        if ((option.programs & program) != 0 &&
            (arg == option.name || (!option.shortName.empty() && arg == option.shortName)))
            return &option;
    return nullptr;
}

std::string OptionsHelp(Program program)
{
    std::string help;
    for (const Option& option : kOptions)
        if ((option.programs & program) != 0)
            help += HelpLines(option);
    return help;
}

} // namespace cmdline

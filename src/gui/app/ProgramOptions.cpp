#include "ProgramOptions.h"

namespace gui {

const char* const kProgramUsage = "Использование: mt102 [--program-dir ПАПКА] [параметры Qt]\n"
                                  "               mt102 --help | --version\n";

const char* const kProgramHelp =
    "mt102 - окно программы приёма платёжных файлов SWIFT MT102.\n"
    "\n"
    "Параметры:\n"
    "  --program-dir ПАПКА  папка программы (config.ini, CONFIG, In, Out, Error, Log,\n"
    "                       LogErr, Upd)\n"
    "  --help               показать эту справку\n"
    "  --version            показать версию программы\n"
    "Параметры Qt пишутся с одним дефисом, например -platform offscreen.\n"
    "\n"
    "Папка программы: значение --program-dir, иначе переменная окружения MT102_HOME,\n"
    "иначе у установленной программы - $XDG_DATA_HOME/mt102 (~/.local/share/mt102),\n"
    "у программы из папки сборки - папка самой программы. Установленная программа\n"
    "при запуске дополняет папку недостающим, ничего не заменяя.\n"
    "Обработка без окна: mt102check (mt102check --help).\n";

ProgramOptions ParseProgramOptions(const std::vector<std::string>& args)
{
    ProgramOptions options;
    bool help = false;
    bool version = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h")
            help = true;
        else if (arg == "--version")
            version = true;
        else if (arg == "--program-dir" && i + 1 < args.size())
            options.programDir = std::filesystem::path(args[++i]);
        else if (arg == "--program-dir")
            options.complaint = "Нет значения для --program-dir";
        else if (arg.starts_with("--"))
            options.complaint =
                options.complaint.empty() ? "Неизвестный параметр: " + arg : options.complaint;
        else
            options.rest.push_back(arg);
    }
    using enum ProgramOptions::Request;
    options.request = help ? Help : version ? Version : !options.complaint.empty() ? Wrong : Run;
    return options;
}

} // namespace gui

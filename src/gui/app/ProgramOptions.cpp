/*
 * Turns the window program's arguments into one request (Help, Version, Wrong or Run), the program
 * folder and the arguments left for Qt. It uses the shared option parser with the window program's
 * option set, and it also builds the help text.
 */
#include "ProgramOptions.h"

#include "cmdline/ParseOptions.h"

namespace gui {

const char* const kProgramUsage = "Использование: mt102 [--program-dir ПАПКА] [параметры Qt]\n"
                                  "               mt102 --help | --version\n";

std::string ProgramHelp()
{
    return "mt102 - окно программы приёма платёжных файлов SWIFT MT102.\n"
           "\n"
           "Параметры:\n" +
           cmdline::OptionsHelp(cmdline::kWindowProgram) +
           "Параметры Qt пишутся с одним дефисом, например -platform offscreen.\n"
           "\n"
           "Папка программы: значение --program-dir, иначе переменная окружения MT102_HOME,\n"
           "иначе у установленной программы - $XDG_DATA_HOME/mt102 (~/.local/share/mt102),\n"
           "у программы из папки сборки - папка самой программы. Установленная программа\n"
           "при запуске дополняет папку недостающим, ничего не заменяя.\n"
           "Обработка без окна: mt102check (mt102check --help).\n";
}

ProgramOptions ParseProgramOptions(const std::vector<std::string>& args)
{
    cmdline::ParsedOptions parsed = cmdline::ParseOptions(args, cmdline::kWindowProgram);
    ProgramOptions options;
    // A null result means --program-dir was absent, which leaves programDir empty for the folder
    // search that the help describes.
    if (const std::string* programDir = parsed.Value("--program-dir"))
        options.programDir = std::filesystem::path(*programDir);
    options.complaint = std::move(parsed.complaint);
    options.rest = std::move(parsed.operands);
    using enum ProgramOptions::Request;
    // Help outranks version, and both outrank a complaint: given --help together with a bad
    // option, main still prints the help and exits with 0.
    options.request = parsed.help                  ? Help
                      : parsed.version             ? Version
                      : !options.complaint.empty() ? Wrong
                                                   : Run;
    return options;
}

} // namespace gui

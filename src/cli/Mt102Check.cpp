#include "Commands.h"
#include "kz/Error.h"

namespace cli {

namespace {

int RunCommand(const std::vector<std::string>& args, const std::filesystem::path& defaultProgramDir,
               std::ostream& out, std::ostream& err)
{
    auto parsed = ParseArguments(args, defaultProgramDir);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        err << *message << '\n' << kUsage;
        return 2;
    }
    const CliOptions& options = std::get<CliOptions>(parsed);
    return options.command == CliOptions::Command::Check ? RunCheck(options, out, err)
                                                         : RunProcess(options, out, err);
}

} // namespace

int RunMt102check(const std::vector<std::string>& args,
                  const std::filesystem::path& defaultProgramDir, std::ostream& out,
                  std::ostream& err)
{
    try {
        return RunCommand(args, defaultProgramDir, out, err);
    } catch (const std::exception& e) {
        err << "Ошибка: " << kz::TextOf(e).Utf8() << '\n';
    } catch (...) {
        err << "Ошибка: непредвиденный сбой программы\n";
    }
    return 2;
}

} // namespace cli

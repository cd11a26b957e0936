#include "Commands.h"

namespace cli {

int RunMt102check(const std::vector<std::string>& args,
                  const std::filesystem::path& defaultProgramDir, std::ostream& out,
                  std::ostream& err)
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

} // namespace cli

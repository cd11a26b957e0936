#include "Commands.h"
#include "Version.h"
#include "data/ProgramFolder.h"
#include "kz/Error.h"

namespace cli {

namespace {

int RunReadingCommand(const CliOptions& options, const data::ReadingFolders& folders,
                      std::ostream& out, std::ostream& err)
{
    switch (options.command) {
    case CliOptions::Command::Check:
        return RunCheck(options, folders, out, err);
    case CliOptions::Command::Folders:
        return RunFolders(options, folders.programDir, out);
    default:
        return RunFind(options, folders.programDir, out, err);
    }
}

int RunCommand(const std::vector<std::string>& args, const std::filesystem::path& executableFolder,
               std::ostream& out, std::ostream& err)
{
    auto parsed = ParseArguments(args);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        err << *message << '\n' << kUsage;
        return 2;
    }
    const CliOptions& options = std::get<CliOptions>(parsed);
    switch (options.command) {
    case CliOptions::Command::Help:
        out << kUsage << '\n' << HelpText();
        return 0;
    case CliOptions::Command::Version:
        out << mt102::VersionLine("mt102check") << '\n';
        return 0;
    case CliOptions::Command::Check:
    case CliOptions::Command::Process:
    case CliOptions::Command::Folders:
    case CliOptions::Command::Requeue:
    case CliOptions::Command::Find:
    case CliOptions::Command::Index:
        break;
    }
    // check, folders and find only read (folders --fix changes config.ini
    // alone): they lay nothing out.
    if (options.command == CliOptions::Command::Check ||
        options.command == CliOptions::Command::Folders ||
        options.command == CliOptions::Command::Find)
        return RunReadingCommand(
            options, data::FindReadingFolders(options.programDir, executableFolder), out, err);
    const data::PreparedFolder prepared =
        data::PrepareProgramFolder(options.programDir, executableFolder);
    if (prepared.laidOut)
        err << data::LaidOutNotice(prepared.dir) << '\n';
    if (options.command == CliOptions::Command::Requeue)
        return RunRequeue(options, prepared.dir, out, err);
    if (options.command == CliOptions::Command::Index)
        return RunIndex(options, prepared.dir, out, err);
    return RunProcess(options, prepared.dir, out, err);
}

} // namespace

int RunMt102check(const std::vector<std::string>& args,
                  const std::filesystem::path& executableFolder, std::ostream& out,
                  std::ostream& err)
{
    try {
        return RunCommand(args, executableFolder, out, err);
    } catch (const std::exception& e) {
        err << "Ошибка: " << kz::TextOf(e).Utf8() << '\n';
    } catch (...) {
        err << "Ошибка: непредвиденный сбой программы\n";
    }
    return 2;
}

} // namespace cli

/*
 * Parses the arguments and answers --help and --version at once. Every other command goes either
 * to a read-only path, which only locates the program folder, or to a writing path, which may
 * first lay the folder out and says so on err. Every exception is caught at the top and turned
 * into a Russian message with status 2, the same status a bad argument list gets.
 */
#include "Commands.h"
#include "Version.h"
#include "data/ProgramFolder.h"
#include "kz/Error.h"

namespace cli {

namespace {

// check, folders and find only read (folders --fix changes config.ini
// alone): they lay nothing out.
bool OnlyReads(CliOptions::Command command)
{
    // Process, Requeue and Index are not in this list, so they go through PrepareProgramFolder.
    return command == CliOptions::Command::Check || command == CliOptions::Command::Folders ||
           command == CliOptions::Command::Find;
}

int RunReadingCommand(const CliOptions& options, const data::ReadingFolders& folders,
                      std::ostream& out, std::ostream& err)
{
    switch (options.command) {
    case CliOptions::Command::Check:
        return RunCheck(options, folders, out, err);
    case CliOptions::Command::Folders:
        return RunFolders(options, folders.programDir, out);
    // Only Check, Folders and Find reach this switch, so the default stands for Find.
    default:
        return RunFind(options, folders.programDir, out, err);
    }
}

int RunWritingCommand(const CliOptions& options, const std::filesystem::path& programDir,
                      std::ostream& out, std::ostream& err)
{
    switch (options.command) {
    case CliOptions::Command::Requeue:
        return RunRequeue(options, programDir, out, err);
    case CliOptions::Command::Index:
        return RunIndex(options, programDir, out, err);
    // After Requeue and Index, only Process remains here.
    default:
        return RunProcess(options, programDir, out, err);
    }
}

int RunCommand(const std::vector<std::string>& args, const std::filesystem::path& executableFolder,
               std::ostream& out, std::ostream& err)
{
    auto parsed = ParseArguments(args);
    if (const auto* message = std::get_if<std::string>(&parsed)) {
        // The parser's message comes first and the short usage after it, so the complaint and the
        // correct form appear together.
        err << *message << '\n' << kUsage;
        return 2;
    }
    const CliOptions& options = std::get<CliOptions>(parsed);
    // Every command is listed; the ones that run just leave the switch and are split by OnlyReads
    // below.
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
    if (OnlyReads(options.command)) {
        const data::ReadingFolders folders =
            data::FindReadingFolders(options.programDir, executableFolder);
        return RunReadingCommand(options, folders, out, err);
    }
    const data::PreparedFolder prepared =
        data::PrepareProgramFolder(options.programDir, executableFolder);
    if (prepared.laidOut)
        err << data::LaidOutNotice(prepared.dir) << '\n';
    return RunWritingCommand(options, prepared.dir, out, err);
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
        // An exception of any other type has no text to show, so a fixed message is printed
        // instead.
        err << "Ошибка: непредвиденный сбой программы\n";
    }
    return 2;
}

} // namespace cli

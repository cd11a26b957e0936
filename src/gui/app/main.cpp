// The payment-file reception program.
#include "Application.h"
#include "DisplayCheck.h"
#include "ProcessingCycleRunner.h"
#include "Program.h"
#include "ProgramOptions.h"
#include "RussianTranslation.h"
#include "Version.h"
#include "data/ProgramFolder.h"
#include "data/TDmod1.h"

#include <QIcon>
#include <iostream>
#include <optional>

namespace {

// Help, version and wrong options are answered without a display.
std::optional<int> AnswerWithoutWindow(const gui::ProgramOptions& options)
{
    switch (options.request) {
    case gui::ProgramOptions::Request::Help:
        std::cout << gui::kProgramUsage << '\n' << gui::ProgramHelp();
        return 0;
    case gui::ProgramOptions::Request::Version:
        std::cout << mt102::VersionLine("mt102") << '\n';
        return 0;
    case gui::ProgramOptions::Request::Wrong:
        std::cerr << options.complaint << '\n' << gui::kProgramUsage;
        return 2;
    case gui::ProgramOptions::Request::Run:
        break;
    }
    return std::nullopt;
}

} // namespace

// Nothing escapes: a failure that ends the program is told in a box.
int main(int argc, char** argv)
{
    gui::ProgramOptions options = gui::ParseProgramOptions({argv + 1, argv + argc});
    if (const std::optional<int> status = AnswerWithoutWindow(options))
        return *status;
    if (const std::optional<std::string> reason = gui::MissingDisplay(options.rest)) {
        std::cerr << gui::NoDisplayLine(*reason) << '\n';
        return 2;
    }
    std::vector<char*> qtArgs{argv[0]};
    for (std::string& arg : options.rest)
        qtArgs.push_back(arg.data());
    int qtArgc = static_cast<int>(qtArgs.size());
    // Qt connects to the display here: a display it cannot reach ends in our line.
    std::optional<gui::DisplayGuard> displayGuard(std::in_place);
    gui::Application app(qtArgc, qtArgs.data());
    displayGuard.reset();
    // Qt took its own options out; anything left is not an option of ours.
    if (qtArgc > 1) {
        std::cerr << "Неизвестный параметр: " << qtArgs[1] << '\n' << gui::kProgramUsage;
        return 2;
    }
    // The menu entry's name and icon, once installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("mt102"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("mt102")));
    gui::InstallRussianTranslation();
    try {
        const data::PreparedFolder prepared =
            data::PrepareProgramFolder(options.programDir, data::ExecutableFolder());
        if (prepared.laidOut)
            std::cerr << data::LaidOutNotice(prepared.dir) << '\n';
        return gui::RunProgram(prepared.dir, gui::MakeProcessingCycle);
    } catch (...) {
        gui::ShowCaughtFailure();
    }
    return 2;
}

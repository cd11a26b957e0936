// The payment-file reception program.
#include "Application.h"
#include "ProcessingCycleRunner.h"
#include "Program.h"
#include "RussianTranslation.h"

// Nothing escapes: a failure that ends the program is told in a box.
int main(int argc, char** argv)
{
    gui::Application app(argc, argv);
    gui::InstallRussianTranslation();
    try {
        return gui::RunProgram(data::ExecutableFolder(), gui::MakeProcessingCycle);
    } catch (...) {
        gui::ShowCaughtFailure();
    }
    return 2;
}

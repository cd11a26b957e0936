// The payment-file reception program.
#include "ProcessingCycleRunner.h"
#include "Program.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return gui::RunProgram(data::ExecutableFolder(), gui::MakeProcessingCycle);
}

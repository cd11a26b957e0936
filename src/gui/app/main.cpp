// The payment-file reception program.
#include "Program.h"
#include "ProcessingCycleRunner.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return gui::RunProgram(data::ExecutableFolder(), gui::MakeProcessingCycle);
}

// mt102check: validates payment files (check) or runs the processing cycles
// on a program folder (process, once or until a signal) without a display.
#include "Commands.h"
#include "data/TDmod1.h"

#include <iostream>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return cli::RunMt102check(args, data::ExecutableFolder(), std::cout, std::cerr);
}

// Creates the empty tables of the delivered program folder:
// mt102_make_tables CONFIG_FOLDER
#include "data/TableLayouts.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: mt102_make_tables CONFIG_FOLDER\n";
        return 2;
    }
    try {
        data::CreateEmptyTables(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

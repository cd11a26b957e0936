// Creates the empty tables of the delivered program folder:
// mt102_make_tables CONFIG_FOLDER
#include "data/DbfTable.h"
#include "data/TableLayouts.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mt102_make_tables CONFIG_FOLDER\n";
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    try {
        for (const data::TableLayout& layout : data::StartupTables())
            data::DbfTable::Create(folder + std::string(layout.fileName), layout.fields);
        const data::TableLayout& sic = data::SicTable();
        data::DbfTable::Create(folder + std::string(sic.fileName), sic.fields);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}

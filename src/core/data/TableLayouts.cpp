/*
 * Holds the fixed dBASE field layouts of the tables kept in the program folder, built with one
 * helper per field type. StartupTables and SicTable return function-local statics built on first
 * use. CreateEmptyTables passes each layout to DbfTable::Create, the startup tables first and the
 * SIC table last. BindingsOf turns a layout into the name-and-kind pairs used when a table is
 * opened.
 */
#include "TableLayouts.h"

#include <string>

namespace data {

namespace {

// Every 'N' field made by Integer gets this width in characters.
constexpr int kIntegerWidth = 10;

FieldDef Char(std::string name, int width)
{
    return {std::move(name), 'C', width};
}
FieldDef Logical(std::string name)
{
    return {std::move(name), 'L', 1};
}
// Eight characters, the width dBASE gives a date stored as YYYYMMDD.
FieldDef Date(std::string name)
{
    return {std::move(name), 'D', 8};
}
FieldDef Integer(std::string name)
{
    return {std::move(name), 'N', kIntegerWidth};
}

// Any type other than 'L', 'D' or 'N', including 'C', is read as character data.
FieldKind KindOf(char type)
{
    switch (type) {
    case 'L':
        return FieldKind::Logical;
    case 'D':
        return FieldKind::Date;
    case 'N':
        return FieldKind::Integer;
    default:
        return FieldKind::Character;
    }
}

} // namespace

const std::vector<TableLayout>& StartupTables()
{
    // The statistics and error-log fields use the shared name constants, so the code that reads
    // these tables finds the same names.
    static const std::vector<TableLayout> tables{
        {"struct.dbf",
         {Char("ITEM", 20), Logical("HEADER"), Char("ITEMNAME", 40), Char("FIELDSTART", 40),
          Char("FIELDNAME", 20), Char("PROCNAME", 25), Char("NOTE", 40), Logical("REQUIRED"),
          Logical("ITM_REQUIR"), Char("KOD", 4)}},
        {statist::kFile,
         {Date(std::string(statist::kDate)), Integer(std::string(statist::kIn)),
          Integer(std::string(statist::kOut)), Integer(std::string(statist::kErr))}},
        {errlog::kFile,
         {Date(std::string(errlog::kDate)),
          Char(std::string(errlog::kErrCode), errlog::kErrCodeWidth),
          Char(std::string(errlog::kName), errlog::kNameWidth),
          Integer(std::string(errlog::kErrCount))}},
        {"errstr.dbf", {Char("KOD", 6), Char("NAME", 100)}},
        {"Pensfund.DBF",
         {Integer("PENSFUND"), Char("PNSFNDNAME", 70), Char("PNSFNDSHRT", 20), Char("PNSFNDMFO", 9),
          Char("PNSFNDACC", 9), Char("PNSFNDRNN", 12), Char("PFBANKNAME", 50), Char("PFBANKS", 50),
          Char("PNSFNDIRS", 1), Char("PNSFNDSECO", 1)}},
        {"KNPTBL.DBF", {Char("ID", 9), Char("NAME", 108)}},
        {"dat_obnov.DBF", {Date("DATE")}},
    };
    return tables;
}

const TableLayout& SicTable()
{
    static const TableLayout sic{"SIC.dbf", {Char("SIC", 16), Char("IIN", 12)}};
    return sic;
}

// One binding per field, in the layout's field order.
std::vector<FieldBinding> BindingsOf(const TableLayout& layout)
{
    std::vector<FieldBinding> bindings;
    for (const FieldDef& field : layout.fields)
        bindings.push_back({field.name, KindOf(field.type)});
    return bindings;
}

void CreateEmptyTables(const std::filesystem::path& configFolder)
{
    for (const TableLayout& layout : StartupTables())
        DbfTable::Create(configFolder / layout.fileName, layout.fields);
    DbfTable::Create(configFolder / SicTable().fileName, SicTable().fields);
}

} // namespace data

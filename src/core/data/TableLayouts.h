#pragma once

#include "DbfTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace data {

// One table of the program folder: its file name and its fields in order.
struct TableLayout {
    std::string_view fileName;
    std::vector<FieldDef> fields;
};

// The tables the data module opens at start-up, in their opening order.
const std::vector<TableLayout>& StartupTables();

// The social identification code base; only its presence is checked.
const TableLayout& SicTable();

// Creates every table of the program folder empty in `configFolder`.
void CreateEmptyTables(const std::filesystem::path& configFolder);

// The fields a layout binds when its table is opened.
std::vector<FieldBinding> BindingsOf(const TableLayout& layout);

// Field names of the statistics tables.
namespace statist {
inline constexpr std::string_view kFile = "statist.dbf";
inline constexpr std::string_view kDate = "DATE";
inline constexpr std::string_view kIn = "IN";
inline constexpr std::string_view kOut = "OUT";
inline constexpr std::string_view kErr = "ERR";
} // namespace statist

namespace errlog {
inline constexpr std::string_view kFile = "errlog.dbf";
inline constexpr std::string_view kDate = "DATE";
inline constexpr std::string_view kErrCode = "ERRCODE";
inline constexpr std::string_view kName = "NAME";
inline constexpr std::string_view kErrCount = "ERRCOUNT";
// A code is a field table code plus a suffix of up to three characters.
inline constexpr int kErrCodeWidth = 30;
inline constexpr int kNameWidth = 100;
} // namespace errlog

} // namespace data

#pragma once

#include <filesystem>

namespace bench {

// Gives the statistics tables of a program folder's `config` folder a
// history: `errorRows` rows of past days in errlog.dbf (50 codes a day) and
// one row per such day in statist.dbf.
void FillTableHistory(const std::filesystem::path& config, int errorRows);

} // namespace bench

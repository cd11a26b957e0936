#pragma once

#include "DbfTable.h"

namespace data {

// Counts one processed file in statist.dbf: the last row when it is `today`'s
// gets IN + 1 and OUT + 1 or ERR + 1, else a row for `today` is appended.
void CountProcessedFile(DbfTable& statist, kz::Date today, bool accepted);

} // namespace data

#pragma once

#include "Sqlite.h"

namespace payments {

// Sets the connection up (WAL journal where the file system allows it) and
// makes the tables when the database is new. A database of another layout
// throws SqliteError as a damaged one.
void PrepareIndex(SqliteConnection& db);

} // namespace payments

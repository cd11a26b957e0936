#pragma once

#include "Sqlite.h"

namespace payments {

enum class IndexState { Ready, Unfinished };

// The page cache of an index being written, in KiB: merging the look-up
// rereads what a batch before wrote.
constexpr int kWrittenIndexCacheKiB = 16384;

// Sets the connection up (WAL journal where the file system allows it) and
// makes the tables when the database is new; an index whose rebuild has not
// ended is left alone as Unfinished. A database of another layout throws
// SqliteError as a damaged one.
IndexState PrepareIndex(SqliteConnection& db);

// Sets a new, empty database up for a rebuild: no journal, no waits for the
// disk, marked Unfinished until MarkRebuilt.
void PrepareRebuild(SqliteConnection& db);
// Gives the rebuilt index its journal and marks it ready, in the caller's
// transaction for the mark.
void MarkRebuilt(SqliteConnection& db);
void JournalRebuilt(SqliteConnection& db);

} // namespace payments

#include "IndexSchema.h"

#include <sqlite3.h>

namespace payments {
namespace {

constexpr int kLayoutVersion = 1;
// A rebuild under way, or one that never ended.
constexpr int kUnfinished = 0x10001;

void SetVersion(SqliteConnection& db, int version)
{
    db.Execute(("PRAGMA user_version=" + std::to_string(version)).c_str());
}

// A row per file; its entries packed in one blob of their own table, so that
// a look at the files reads no entries; the look-up kept as runs of postings
// in chunks (see KeyRuns). File ids are never used again, so that a posting
// left behind by a file forgotten leads nowhere.
constexpr const char* kTables = R"(
CREATE TABLE IF NOT EXISTS files(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    path BLOB NOT NULL UNIQUE,
    report BLOB,
    received_name BLOB NOT NULL,
    size INTEGER NOT NULL,
    received INTEGER NOT NULL,
    accepted INTEGER NOT NULL,
    errors INTEGER NOT NULL,
    sender_name TEXT NOT NULL,
    sender_folded TEXT NOT NULL,
    sender_idn TEXT NOT NULL,
    payment_number TEXT NOT NULL,
    payment_date TEXT NOT NULL,
    vo TEXT NOT NULL,
    knp TEXT NOT NULL,
    total TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS files_report ON files(report) WHERE report IS NOT NULL;
CREATE INDEX IF NOT EXISTS files_received ON files(received);
CREATE TABLE IF NOT EXISTS entries(file INTEGER PRIMARY KEY, packed BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS runs(
    id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, postings INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS chunks(
    id INTEGER PRIMARY KEY, run INTEGER NOT NULL, first BLOB NOT NULL, postings BLOB NOT NULL);
CREATE INDEX IF NOT EXISTS chunks_first ON chunks(run, first);
)";

// The journal is copied into the database, with its two syncs, once per
// 32 MB written, about three cycles of two thousand files, rather than every
// 4 MB, and not when the connection closes: a page the look-up's merges write
// again and again is copied once, the syncs of the cycle's reports wait less
// behind the index's, and the end of a cycle waits for no copy. The journal
// is cut back to that size after a copy.
void KeepWalLong(SqliteConnection& db)
{
    db.IntegerOf("PRAGMA wal_autocheckpoint=8192");
    db.IntegerOf("PRAGMA journal_size_limit=33554432");
    db.KeepJournalOnClose();
}

} // namespace

IndexState PrepareIndex(SqliteConnection& db)
{
    // Reading the schema tells a file that is no database at once.
    db.IntegerOf("SELECT count(*) FROM sqlite_master");
    if (db.IntegerOf("PRAGMA user_version") == kUnfinished)
        return IndexState::Unfinished;
    db.TextOf("PRAGMA journal_mode=WAL");
    db.Execute("PRAGMA synchronous=NORMAL");
    KeepWalLong(db);
    db.Execute(("PRAGMA cache_size=-" + std::to_string(kWrittenIndexCacheKiB)).c_str());
    if (db.IntegerOf("PRAGMA user_version") == kLayoutVersion)
        return IndexState::Ready;
    SqliteTransaction transaction(db);
    const std::int64_t version = db.IntegerOf("PRAGMA user_version");
    if (version == kUnfinished)
        return IndexState::Unfinished;
    if (version != 0 && version != kLayoutVersion)
        throw SqliteError(SQLITE_NOTADB, "unknown index layout " + std::to_string(version));
    db.Execute(kTables);
    SetVersion(db, kLayoutVersion);
    transaction.Commit();
    return IndexState::Ready;
}

void PrepareRebuild(SqliteConnection& db)
{
    db.IntegerOf("SELECT count(*) FROM sqlite_master");
    db.TextOf("PRAGMA journal_mode=OFF");
    db.Execute("PRAGMA synchronous=OFF");
    // A rebuild only appends: a page written is not read again until the
    // end, and each page more of cache is a page of memory to fault in.
    db.Execute("PRAGMA cache_size=-2048");
    SqliteTransaction transaction(db);
    db.Execute(kTables);
    SetVersion(db, kUnfinished);
    transaction.Commit();
}

void MarkRebuilt(SqliteConnection& db)
{
    SetVersion(db, kLayoutVersion);
}

void JournalRebuilt(SqliteConnection& db)
{
    db.TextOf("PRAGMA journal_mode=WAL");
    db.Execute("PRAGMA synchronous=NORMAL");
    KeepWalLong(db);
}

} // namespace payments

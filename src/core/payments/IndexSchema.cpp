#include "IndexSchema.h"

#include <sqlite3.h>

namespace payments {
namespace {

constexpr int kLayoutVersion = 1;

// A row per file; its entries packed in one blob of their own table, so that
// a look at the files reads no entries; narrow look-up tables lead from an
// IIN or a folded surname to the files that hold it.
constexpr const char* kTables = R"(
CREATE TABLE IF NOT EXISTS files(
    id INTEGER PRIMARY KEY,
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
CREATE TABLE IF NOT EXISTS by_iin(
    iin BLOB NOT NULL, file INTEGER NOT NULL, PRIMARY KEY(iin, file)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS by_surname(
    surname BLOB NOT NULL, file INTEGER NOT NULL, PRIMARY KEY(surname, file)) WITHOUT ROWID;
)";

} // namespace

void PrepareIndex(SqliteConnection& db)
{
    // Reading the schema tells a file that is no database at once.
    db.IntegerOf("SELECT count(*) FROM sqlite_master");
    db.TextOf("PRAGMA journal_mode=WAL");
    db.Execute("PRAGMA synchronous=NORMAL");
    if (db.IntegerOf("PRAGMA user_version") == kLayoutVersion)
        return;
    SqliteTransaction transaction(db);
    const std::int64_t version = db.IntegerOf("PRAGMA user_version");
    if (version != 0 && version != kLayoutVersion)
        throw SqliteError(SQLITE_NOTADB, "unknown index layout " + std::to_string(version));
    db.Execute(kTables);
    db.Execute(("PRAGMA user_version=" + std::to_string(kLayoutVersion)).c_str());
    transaction.Commit();
}

} // namespace payments

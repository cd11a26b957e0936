/*
 * Wraps the SQLite C API. A connection is opened with extended result codes and a busy timeout.
 * Statements are prepared against it, and each failing call throws SqliteError through the
 * connection's Fail. A transaction begins immediately and rolls back when destroyed without
 * Commit. After the last row or an error, a statement is reset and its bindings are cleared, so
 * the same object can be bound and stepped again.
 */
#include "Sqlite.h"

#include "PageCacheBlock.h"

#include <chrono>
#include <sqlite3.h>

namespace payments {
namespace {

// Another program writing the index holds its write lock for one batch.
constexpr std::chrono::milliseconds kBusyTimeout{30000};

} // namespace

bool SqliteError::Damaged() const
{
    // Extended result codes are switched on at open, so the low byte has to be taken to get the
    // primary code.
    const int primary = m_code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

SqliteConnection::SqliteConnection(const std::filesystem::path& path)
{
    SettlePageCacheMemory();
    const int opened =
        sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails; the message is read from it and
        // it is then closed here, because the destructor does not run after a constructor throws.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(opened);
        sqlite3_close(m_db);
        throw SqliteError(opened, message);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // While another connection holds a lock, calls retry for up to 30 seconds before failing.
    sqlite3_busy_timeout(m_db, static_cast<int>(kBusyTimeout.count()));
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close(m_db);
}

void SqliteConnection::Execute(const char* sql)
{
    if (const int done = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); done != SQLITE_OK)
        Fail(done);
}

std::string SqliteConnection::TextOf(const char* sql)
{
    SqliteStatement statement(*this, sql);
    std::string text;
    // When no row comes, Step has already reset the statement and text stays empty; the bytes are
    // copied into the string before Reset, which ends the view that Bytes returns.
    if (statement.Step())
        text = statement.Bytes(0);
    statement.Reset();
    return text;
}

std::int64_t SqliteConnection::IntegerOf(const char* sql)
{
    SqliteStatement statement(*this, sql);
    std::int64_t value = 0;
    // As in TextOf: 0 when the query yields no row.
    if (statement.Step())
        value = statement.Integer(0);
    statement.Reset();
    return value;
}

void SqliteConnection::KeepJournalOnClose()
{
    // Sets SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE on this connection; a failure throws like any other
    // call.
    if (const int done = sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        done != SQLITE_OK)
        Fail(done);
}

void SqliteConnection::Fail(int code) const
{
    throw SqliteError(code, sqlite3_errmsg(m_db));
}

SqliteStatement::SqliteStatement(SqliteConnection& connection, std::string_view sql)
    : m_connection(connection)
{
    // The length is passed, so the text need not end in a NUL; SQLITE_PREPARE_PERSISTENT marks the
    // statement as one that is kept and reused.
    const int prepared =
        sqlite3_prepare_v3(connection.m_db, sql.data(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &m_statement, nullptr);
    if (prepared != SQLITE_OK)
        connection.Fail(prepared);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value)
{
    if (const int bound = sqlite3_bind_int64(m_statement, index, value); bound != SQLITE_OK)
        m_connection.Fail(bound);
    return *this;
}

SqliteStatement& SqliteStatement::BindText(int index, std::string_view text)
{
    // SQLITE_STATIC makes SQLite keep the pointer without copying it, which is why the text must
    // outlive the step.
    const int bound = sqlite3_bind_text64(m_statement, index, text.data(), text.size(),
                                          SQLITE_STATIC, SQLITE_UTF8);
    if (bound != SQLITE_OK)
        m_connection.Fail(bound);
    return *this;
}

SqliteStatement& SqliteStatement::BindBlob(int index, std::string_view bytes)
{
    // A null pointer would bind NULL; an empty blob is wanted.
    const int bound = sqlite3_bind_blob64(m_statement, index, bytes.empty() ? "" : bytes.data(),
                                          bytes.size(), SQLITE_STATIC);
    if (bound != SQLITE_OK)
        m_connection.Fail(bound);
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index)
{
    if (const int bound = sqlite3_bind_null(m_statement, index); bound != SQLITE_OK)
        m_connection.Fail(bound);
    return *this;
}

bool SqliteStatement::Step()
{
    const int stepped = sqlite3_step(m_statement);
    if (stepped == SQLITE_ROW)
        return true;
    // The statement is reset both on completion and on error, and its bindings are cleared, so a
    // failed statement can be bound again.
    Reset();
    if (stepped != SQLITE_DONE)
        m_connection.Fail(stepped);
    return false;
}

void SqliteStatement::Run()
{
    // Any rows the statement yields are read and dropped.
    while (Step())
        ;
}

void SqliteStatement::Reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

std::int64_t SqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

std::string_view SqliteStatement::Bytes(int column) const
{
    const void* data = sqlite3_column_blob(m_statement, column);
    const int size = sqlite3_column_bytes(m_statement, column);
    // A NULL column gives a null pointer, which becomes an empty view.
    return data ? std::string_view(static_cast<const char*>(data), static_cast<size_t>(size))
                : std::string_view();
}

bool SqliteStatement::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : m_connection(connection)
{
    m_connection.Execute("BEGIN IMMEDIATE");
}

SqliteTransaction::~SqliteTransaction()
{
    // The ROLLBACK result is ignored, since a destructor must not throw; after Commit, m_open is
    // false and nothing is done.
    if (m_open)
        sqlite3_exec(m_connection.m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqliteTransaction::Commit()
{
    m_connection.Execute("COMMIT");
    // m_open is cleared only after COMMIT succeeds, so a failed COMMIT throws and the destructor
    // still rolls back.
    m_open = false;
}

} // namespace payments

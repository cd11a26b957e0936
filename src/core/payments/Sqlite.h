#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace payments {

// A thin owner of an SQLite connection and its statements. Failures throw
// SqliteError with SQLite's code and message; the index turns them into
// Russian texts.
class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int Code() const { return m_code; }
    // The file is no database, or a damaged one.
    bool Damaged() const;

private:
    int m_code;
};

class SqliteStatement;

class SqliteConnection {
public:
    // Opens (making when missing) the database at `path`, read-write.
    explicit SqliteConnection(const std::filesystem::path& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements that return nothing wanted.
    void Execute(const char* sql);
    // The first column of the first row of `sql` as text; empty when no row.
    std::string TextOf(const char* sql);
    std::int64_t IntegerOf(const char* sql);
    // Closing leaves the write-ahead journal as it is, for a later commit
    // to copy into the database, rather than copying all of it first.
    void KeepJournalOnClose();

private:
    friend class SqliteStatement;
    friend class SqliteTransaction;
    [[noreturn]] void Fail(int code) const;

    sqlite3* m_db = nullptr;
};

// A prepared statement, kept for the life of its connection and reset after
// every use.
class SqliteStatement {
public:
    SqliteStatement(SqliteConnection& connection, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // Parameters count from 1. Texts and blobs are copied only when the
    // statement runs after they are gone: they must live until Step ends.
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& BindText(int index, std::string_view text);
    SqliteStatement& BindBlob(int index, std::string_view bytes);
    SqliteStatement& BindNull(int index);

    // True while there is a row; false, and reset, once done.
    bool Step();
    // Runs a statement that returns no row.
    void Run();
    void Reset();

    std::int64_t Integer(int column) const;
    // A text or blob column; the view lasts until the next Step or Reset.
    std::string_view Bytes(int column) const;
    bool IsNull(int column) const;

private:
    SqliteConnection& m_connection;
    sqlite3_stmt* m_statement = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when left without Commit.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection& connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    SqliteConnection& m_connection;
    bool m_open = true;
};

} // namespace payments

#include "PaymentIndex.h"

#include "DayNumber.h"
#include "IndexSchema.h"
#include "PackedEntries.h"
#include "PaymentSearch.h"
#include "Sqlite.h"
#include "SurnameParts.h"
#include "kz/CaseFold.h"

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace payments {
namespace {

std::string_view Bytes(const fs::path& path)
{
    return path.native();
}

// Made here rather than by SQLite, so that the file and the journals SQLite
// gives its permissions to stay writable for the group of a shared folder.
void MakeFile(const fs::path& path)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close(fd);
}

// The distinct non-empty texts, in byte order.
std::vector<std::string> Distinct(std::vector<std::string> texts)
{
    std::erase(texts, std::string());
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

// The rows of the look-up tables that lead to a file: its IINs and folded surnames.
struct LookupKeys {
    explicit LookupKeys(std::string_view packed)
    {
        std::vector<std::string> allIins;
        std::vector<std::string> allSurnames;
        PackedEntryReader reader(packed);
        for (EntryView entry; reader.Next(entry);) {
            allIins.emplace_back(entry.iin);
            ForEachSurnamePart(entry.surname, [&](std::string_view part) {
                allSurnames.push_back(kz::UpperUtf8(part));
            });
        }
        iins = Distinct(std::move(allIins));
        surnames = Distinct(std::move(allSurnames));
    }

    std::vector<std::string> iins;
    std::vector<std::string> surnames;
};

// Runs `work`, telling a failure of the database in Russian.
template <typename Work> auto Guarded(const fs::path& path, std::string_view what, Work&& work)
{
    try {
        return work();
    } catch (const SqliteError& e) {
        if (e.Damaged())
            throw DamagedIndex(path);
        throw kz::Error(kz::UserText(what, path, " (" + std::string(e.what()) + ")"));
    }
}

} // namespace

DamagedIndex::DamagedIndex(const fs::path& path)
    : kz::Error(kz::UserText("Индекс платежей повреждён: ", path, "; его нужно построить заново"))
{
}

struct PaymentIndex::Database {
    explicit Database(const fs::path& file) : path(file), db(file) {}

    void Insert(const IndexedFile& file);
    void Forget(const fs::path& filePath);
    void Unlink(std::int64_t id, std::string_view packed);

    fs::path path;
    SqliteConnection db;
    // The tables are there before the statements on them are prepared.
    bool prepared = (PrepareIndex(db), true);
    SqliteStatement insertFile{db, "INSERT INTO files(path, report, received_name, size, "
                                   "received, accepted, errors, sender_name, sender_folded, "
                                   "sender_idn, payment_number, payment_date, vo, knp, total) "
                                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                                   "?13, ?14, ?15) RETURNING id"};
    SqliteStatement insertEntries{db, "INSERT INTO entries(file, packed) VALUES(?1, ?2)"};
    SqliteStatement insertIin{db, "INSERT OR IGNORE INTO by_iin(iin, file) VALUES(?1, ?2)"};
    SqliteStatement insertSurname{db,
                                  "INSERT OR IGNORE INTO by_surname(surname, file) VALUES(?1, ?2)"};
    SqliteStatement findFile{db, "SELECT f.id, e.packed FROM files f LEFT JOIN entries e "
                                 "ON e.file = f.id WHERE f.path = ?1"};
    SqliteStatement deleteIin{db, "DELETE FROM by_iin WHERE iin = ?1 AND file = ?2"};
    SqliteStatement deleteSurname{db, "DELETE FROM by_surname WHERE surname = ?1 AND file = ?2"};
    SqliteStatement deleteEntries{db, "DELETE FROM entries WHERE file = ?1"};
    SqliteStatement deleteFile{db, "DELETE FROM files WHERE id = ?1"};
    SqliteStatement fileOfReport{db, "SELECT path FROM files WHERE report = ?1"};
    SqliteStatement paths{db, "SELECT path FROM files"};
};

void PaymentIndex::Database::Insert(const IndexedFile& file)
{
    Forget(file.path);
    const std::string senderFolded = kz::UpperUtf8(file.senderName);
    insertFile.BindBlob(1, Bytes(file.path));
    if (file.reportPath.empty())
        insertFile.BindNull(2);
    else
        insertFile.BindBlob(2, Bytes(file.reportPath));
    insertFile.BindBlob(3, file.receivedName)
        .Bind(4, static_cast<std::int64_t>(file.size))
        .Bind(5, DayNumber(file.received))
        .Bind(6, file.accepted ? 1 : 0)
        .Bind(7, file.errorCount)
        .BindText(8, file.senderName)
        .BindText(9, senderFolded)
        .BindText(10, file.senderIdn)
        .BindText(11, file.paymentNumber)
        .BindText(12, file.paymentDate)
        .BindText(13, file.vo)
        .BindText(14, file.knp)
        .BindText(15, file.total);
    insertFile.Step();
    const std::int64_t id = insertFile.Integer(0);
    insertFile.Reset();

    const std::string packed = PackEntries(file.entries);
    insertEntries.Bind(1, id).BindBlob(2, packed).Run();
    const LookupKeys keys(packed);
    for (const std::string& iin : keys.iins)
        insertIin.BindBlob(1, iin).Bind(2, id).Run();
    for (const std::string& surname : keys.surnames)
        insertSurname.BindBlob(1, surname).Bind(2, id).Run();
}

void PaymentIndex::Database::Forget(const fs::path& filePath)
{
    findFile.BindBlob(1, Bytes(filePath));
    if (!findFile.Step())
        return;
    const std::int64_t id = findFile.Integer(0);
    const std::string packed(findFile.Bytes(1));
    findFile.Reset();
    Unlink(id, packed);
}

// Removes the file's rows, its look-up rows found from its own entries.
void PaymentIndex::Database::Unlink(std::int64_t id, std::string_view packed)
{
    const LookupKeys keys(packed);
    for (const std::string& iin : keys.iins)
        deleteIin.BindBlob(1, iin).Bind(2, id).Run();
    for (const std::string& surname : keys.surnames)
        deleteSurname.BindBlob(1, surname).Bind(2, id).Run();
    deleteEntries.Bind(1, id).Run();
    deleteFile.Bind(1, id).Run();
}

fs::path PaymentIndex::PathIn(const fs::path& programDir)
{
    return programDir / "Index" / "payments.sqlite";
}

void PaymentIndex::Delete(const fs::path& programDir)
{
    const fs::path path = PathIn(programDir);
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const fs::path file = path.native() + suffix;
        if (std::error_code ec; !fs::remove(file, ec) && ec)
            throw kz::Error(kz::UserText("Не удалось удалить файл индекса платежей ", file));
    }
}

PaymentIndex::PaymentIndex(const fs::path& programDir)
{
    const fs::path path = PathIn(programDir);
    MakeFile(path);
    m_db = Guarded(path, "Не удалось открыть индекс платежей ",
                   [&] { return std::make_unique<Database>(path); });
}

PaymentIndex::~PaymentIndex() = default;

void PaymentIndex::Add(const IndexedFile& file)
{
    AddAll({&file, 1});
}

void PaymentIndex::AddAll(std::span<const IndexedFile> files)
{
    Guarded(m_db->path, "Не удалось записать в индекс платежей ", [&] {
        SqliteTransaction transaction(m_db->db);
        for (const IndexedFile& file : files)
            m_db->Insert(file);
        transaction.Commit();
    });
}

void PaymentIndex::Remove(const fs::path& path)
{
    Guarded(m_db->path, "Не удалось записать в индекс платежей ", [&] {
        SqliteTransaction transaction(m_db->db);
        m_db->Forget(path);
        transaction.Commit();
    });
}

std::vector<fs::path> PaymentIndex::IndexedPaths() const
{
    return Guarded(m_db->path, "Не удалось прочитать индекс платежей ", [&] {
        std::vector<fs::path> paths;
        while (m_db->paths.Step())
            paths.emplace_back(std::string(m_db->paths.Bytes(0)));
        return paths;
    });
}

std::vector<FoundPayment> PaymentIndex::Find(const PaymentQuery& query) const
{
    return Guarded(m_db->path, "Не удалось прочитать индекс платежей ",
                   [&] { return FindPayments(m_db->db, query); });
}

fs::path PaymentIndex::FileOfReport(const fs::path& reportPath) const
{
    return Guarded(m_db->path, "Не удалось прочитать индекс платежей ", [&] {
        fs::path path;
        SqliteStatement& statement = m_db->fileOfReport;
        statement.BindBlob(1, Bytes(reportPath));
        if (statement.Step())
            path = std::string(statement.Bytes(0));
        statement.Reset();
        std::error_code ec;
        return fs::exists(path, ec) ? path : fs::path();
    });
}

} // namespace payments

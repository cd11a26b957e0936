/*
 * Keeps payment files in an SQLite database: one row per file in files, that file's entries packed
 * into a single blob in entries, and postings of IIN and surname keys in KeyRuns for look-ups.
 * Each public method runs inside Guarded, so an SQLite failure surfaces as DamagedIndex or as a
 * Russian kz::Error; writes run in a transaction. In shared use each AddAll hands its batch's
 * postings to KeyRuns at once, while a rebuild piles them up in held, and Compact sorts and writes
 * them, merges the runs and marks the rebuild finished. The private Database owns the connection
 * and its prepared statements, initialized in member order after the tables are prepared.
 */
#include "PaymentIndex.h"

#include "DayNumber.h"
#include "IndexSchema.h"
#include "KeyRuns.h"
#include "PackedEntries.h"
#include "PaymentSearch.h"
#include "Sqlite.h"
#include "SurnameParts.h"
#include "kz/CaseFold.h"

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <thread>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace payments {
namespace {

// Paths are stored as their raw native bytes and bound as blobs, so no text encoding is assumed
// for them.
std::string_view Bytes(const fs::path& path)
{
    return path.native();
}

// Made here rather than by SQLite, so that the file and the journals SQLite
// gives its permissions to stay writable for the group of a shared folder.
void MakeFile(const fs::path& path)
{
    std::error_code ec;
    // Errors are ignored here; a folder that cannot be made shows up when the file is opened.
    fs::create_directories(path.parent_path(), ec);
    // The descriptor is only needed to create the file, so it is closed at once; a failed open is
    // ignored.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd >= 0)
        ::close(fd);
}

// The postings of a batch of files, by kind.
struct BatchPostings {
    // Each entry yields one posting for a non-empty IIN and one per surname part, every one
    // pointing to `file`.
    void AddFile(std::uint32_t file, std::string_view packed)
    {
        PackedEntryReader reader(packed);
        for (EntryView entry; reader.Next(entry);) {
            if (!entry.iin.empty())
                iins.emplace_back(IinKey(entry.iin), file);
            ForEachSurnamePart(entry.surname, [&](std::string_view part) {
                surnames.emplace_back(SurnameKey(part), file);
            });
        }
    }

    // Room for as many postings again as `factor` times those held.
    void Reserve(double factor)
    {
        // Example: 1,000 IIN postings and a factor of 5 reserve room for 5,000 in all.
        iins.reserve(std::size_t(double(iins.size()) * factor));
        surnames.reserve(std::size_t(double(surnames.size()) * factor));
    }

    void Clear()
    {
        iins.clear();
        surnames.clear();
    }

    // Both kinds side by side: a rebuild holds millions.
    void Sort()
    {
        // The jthread joins when it leaves scope, so both sorts are done before Sort returns.
        std::jthread surnameSort([this] { SortPostings(surnames); });
        SortPostings(iins);
    }

    std::vector<Posting> iins;
    std::vector<Posting> surnames;
};

// Runs `work`, telling a failure of the database in Russian.
template <typename Work> auto Guarded(const fs::path& path, std::string_view what, Work&& work)
{
    try {
        return work();
    } catch (const SqliteError& e) {
        // A damaged database is told apart from other failures, since only a rebuild helps it.
        if (e.Damaged())
            throw DamagedIndex(path);
        throw kz::Error(kz::UserText(what, path, " (" + std::string(e.what()) + ")"));
    }
}

} // namespace

DamagedIndex::DamagedIndex(const fs::path& path, bool unfinished)
    : kz::Error(unfinished ? kz::UserText("Индекс платежей не достроен: ", path,
                                          "; его строят заново или построение прервалось")
                           : kz::UserText("Индекс платежей повреждён: ", path,
                                          "; его нужно построить заново"))
{
}

struct PaymentIndex::Database {
    Database(const fs::path& file, IndexUse use)
        : path(file), db(file), rebuilding(use == IndexUse::Rebuild)
    {
    }

    // Runs from the initializer of state, before keys and the statements are built; a rebuild
    // always counts as Ready here.
    IndexState Prepare()
    {
        if (!rebuilding)
            return PrepareIndex(db);
        PrepareRebuild(db);
        return IndexState::Ready;
    }

    std::uint32_t Insert(const PackedFile& file);
    std::optional<std::uint32_t> TryInsert(const IndexedFile& file);
    void Forget(const fs::path& filePath);

    fs::path path;
    SqliteConnection db;
    bool rebuilding;
    // The tables are there before the statements on them are prepared.
    IndexState state = Prepare();
    KeyRuns keys{db};
    BatchPostings held;  // the look-up of a rebuild, written at its end
    BatchPostings batch; // the look-up of one batch: its memory serves the next
    std::size_t filesHeld = 0;
    std::size_t filesExpected = 0;
    // On a path already present the conflict clause inserts nothing and RETURNING gives no row,
    // which TryInsert turns into an empty result.
    SqliteStatement insertFile{db, "INSERT INTO files(path, report, received_name, size, "
                                   "received, accepted, errors, sender_name, sender_folded, "
                                   "sender_idn, payment_number, payment_date, vo, knp, total) "
                                   "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                                   "?13, ?14, ?15) ON CONFLICT(path) DO NOTHING RETURNING id"};
    SqliteStatement insertEntries{db, "INSERT INTO entries(file, packed) VALUES(?1, ?2)"};
    SqliteStatement forgetEntries{
        db, "DELETE FROM entries WHERE file = (SELECT id FROM files WHERE path = ?1)"};
    SqliteStatement forgetFile{db, "DELETE FROM files WHERE path = ?1"};
    SqliteStatement fileOfReport{db, "SELECT path FROM files WHERE report = ?1"};
    SqliteStatement paths{db, "SELECT path FROM files"};
};

// The file's row and its entries; its postings are the caller's. A file
// indexed before is forgotten first; a new one costs no look for its rows.
std::uint32_t PaymentIndex::Database::Insert(const PackedFile& packed)
{
    // A new path succeeds on the first try; only a conflict costs the Forget and a second insert.
    std::optional<std::uint32_t> id = TryInsert(packed.head);
    if (!id) {
        Forget(packed.head.path);
        // Forget has removed the row with this path, so this insert returns an id.
        id = TryInsert(packed.head);
    }
    insertEntries.Bind(1, *id).BindBlob(2, packed.entries).Run();
    return *id;
}

// The file's row, unless one of the same path is there.
std::optional<std::uint32_t> PaymentIndex::Database::TryInsert(const IndexedFile& file)
{
    // The upper-cased name is stored beside the name so a sender search compares substrings
    // without folding each row.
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
    std::optional<std::uint32_t> id;
    // Step yields a row only when RETURNING gave an id, that is, when the row was inserted.
    if (insertFile.Step())
        id = static_cast<std::uint32_t>(insertFile.Integer(0));
    // Reset leaves the statement ready to be bound for the next file.
    insertFile.Reset();
    return id;
}

// The postings of a file forgotten stay until their runs merge: they lead
// to no file.
void PaymentIndex::Database::Forget(const fs::path& filePath)
{
    // Entries are deleted first because their subquery finds the file's id through the row deleted
    // next.
    forgetEntries.BindBlob(1, Bytes(filePath)).Run();
    forgetFile.BindBlob(1, Bytes(filePath)).Run();
}

fs::path PaymentIndex::PathIn(const fs::path& programDir)
{
    return programDir / "Index" / "payments.sqlite";
}

void PaymentIndex::Delete(const fs::path& programDir)
{
    const fs::path path = PathIn(programDir);
    // The empty suffix comes last, so the database file goes after its journals.
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const fs::path file = path.native() + suffix;
        // Removing a file that is absent returns false with no error code, so only a real failure
        // throws.
        if (std::error_code ec; !fs::remove(file, ec) && ec)
            throw kz::Error(kz::UserText("Не удалось удалить файл индекса платежей ", file));
    }
}

PaymentIndex::PaymentIndex(const fs::path& programDir, IndexUse use)
{
    const fs::path path = PathIn(programDir);
    // The file exists before the connection opens, so its permissions are the ones set here.
    MakeFile(path);
    m_db = Guarded(path, "Не удалось открыть индекс платежей ",
                   [&] { return std::make_unique<Database>(path, use); });
    // A database left unfinished by a rebuild is refused, in shared use as in a rebuild.
    if (m_db->state == IndexState::Unfinished)
        throw DamagedIndex(path, true);
}

PaymentIndex::~PaymentIndex() = default;

void PaymentIndex::Add(const IndexedFile& file)
{
    const PackedFile packed = Packed(file);
    AddAll({&packed, 1});
}

void PaymentIndex::AddAll(std::span<const PackedFile> files)
{
    Guarded(m_db->path, "Не удалось записать в индекс платежей ", [&] {
        SqliteTransaction transaction(m_db->db);
        // In a rebuild the postings go to held and batch stays empty, so the two keys.Add calls
        // below add nothing; otherwise batch is refilled and written in this transaction.
        BatchPostings& kept = m_db->rebuilding ? m_db->held : m_db->batch;
        // Clearing keeps the capacity, so later batches reuse the memory.
        m_db->batch.Clear();
        for (const PackedFile& file : files)
            kept.AddFile(m_db->Insert(file), file.entries);
        if (m_db->rebuilding)
            HoldRoom(files.size());
        m_db->keys.Add(KeyKind::Iin, m_db->batch.iins);
        m_db->keys.Add(KeyKind::Surname, m_db->batch.surnames);
        transaction.Commit();
    });
}

void PaymentIndex::ExpectFiles(std::size_t files)
{
    m_db->filesExpected = files;
}

// Growing millions of postings twice over, copy by copy, costs more than the
// sort; a little more room than the first batch foretells costs nothing
// until it is used.
void PaymentIndex::HoldRoom(std::size_t filesAdded)
{
    // Only the first batch sizes the reservation. Example: 10,000 files expected and 100 in the
    // first batch give a factor of 1.25 * 10000 / 100 = 125 times the postings of those 100 files.
    const bool first = m_db->filesHeld == 0;
    m_db->filesHeld += filesAdded;
    if (first && m_db->filesExpected > m_db->filesHeld)
        m_db->held.Reserve(1.25 * double(m_db->filesExpected) / double(m_db->filesHeld));
}

void PaymentIndex::Remove(const fs::path& path)
{
    Guarded(m_db->path, "Не удалось записать в индекс платежей ", [&] {
        SqliteTransaction transaction(m_db->db);
        m_db->Forget(path);
        transaction.Commit();
    });
}

void PaymentIndex::Compact()
{
    Guarded(m_db->path, "Не удалось записать в индекс платежей ", [&] {
        // Sorted before the transaction opens, so the sort takes no time inside it.
        m_db->held.Sort();
        SqliteTransaction transaction(m_db->db);
        m_db->keys.Add(KeyKind::Iin, m_db->held.iins);
        m_db->keys.Add(KeyKind::Surname, m_db->held.surnames);
        // Assigning an empty value frees the memory of both posting lists.
        m_db->held = {};
        m_db->keys.MergeAll(KeyKind::Iin);
        m_db->keys.MergeAll(KeyKind::Surname);
        // In shared use Compact only adds nothing from held and merges the runs.
        if (m_db->rebuilding)
            MarkRebuilt(m_db->db);
        transaction.Commit();
        // exchange both tests and clears rebuilding, and JournalRebuilt runs only after the
        // commit.
        if (std::exchange(m_db->rebuilding, false))
            JournalRebuilt(m_db->db);
    });
}

std::vector<fs::path> PaymentIndex::IndexedPaths() const
{
    return Guarded(m_db->path, "Не удалось прочитать индекс платежей ", [&] {
        std::vector<fs::path> paths;
        // Each stored path is read back from its bytes.
        while (m_db->paths.Step())
            paths.emplace_back(std::string(m_db->paths.Bytes(0)));
        return paths;
    });
}

std::vector<FoundPayment> PaymentIndex::Find(const PaymentQuery& query) const
{
    return Guarded(m_db->path, "Не удалось прочитать индекс платежей ",
                   [&] { return FindPayments(m_db->db, m_db->keys, query); });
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
        // An unknown report and a file no longer on disk both give an empty path.
        return fs::exists(path, ec) ? path : fs::path();
    });
}

} // namespace payments

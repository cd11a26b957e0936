#pragma once

#include "PackedEntries.h"
#include "PaymentQuery.h"
#include "PaymentRecord.h"
#include "kz/Error.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace payments {

// The index file is no database, a damaged one, or one whose rebuild never
// ended: only a rebuild helps.
class DamagedIndex : public kz::Error {
public:
    explicit DamagedIndex(const std::filesystem::path& path, bool unfinished = false);
};

enum class IndexUse {
    Shared,  // the cycles, searches and updates of several programs
    Rebuild, // one rebuild into a database just deleted
};

// The index of every payment file the cycle took and of its entries:
// the SQLite database Index/payments.sqlite in the program folder. Several
// programs on one folder may open it at once. A database that cannot be
// opened or read throws kz::Error with a Russian text; the cycle goes on
// without it.
class PaymentIndex {
public:
    static std::filesystem::path PathIn(const std::filesystem::path& programDir);
    // Deletes the index of `programDir` with its journal files, so that the
    // next open makes it anew. Throws kz::Error when a file stays.
    static void Delete(const std::filesystem::path& programDir);

    // Opens the index of `programDir`, making it when it is not there. For a
    // rebuild the database goes without a journal and the look-up of the
    // files added is held in memory: the index counts as unfinished, for
    // others too, until Compact.
    explicit PaymentIndex(const std::filesystem::path& programDir, IndexUse use = IndexUse::Shared);
    ~PaymentIndex();
    PaymentIndex(const PaymentIndex&) = delete;
    PaymentIndex& operator=(const PaymentIndex&) = delete;

    // Adds a file with its entries; a file already indexed at the same path
    // is replaced.
    void Add(const IndexedFile& file);
    // Several files with their entries packed, in one transaction.
    void AddAll(std::span<const PackedFile> files);
    // A rebuild told how many files it will be given keeps room for their
    // look-up at once, as the first files show how many keys a file has.
    void ExpectFiles(std::size_t files);
    // Forgets the file indexed at `path`.
    void Remove(const std::filesystem::path& path);
    // Makes searches as quick as they get after many files were added; ends
    // a rebuild.
    void Compact();
    // The paths of every file indexed, in no particular order.
    std::vector<std::filesystem::path> IndexedPaths() const;

    // Every entry that matches, in the order received, then file, then entry;
    // a file no longer where the index says is left out. Texts of the query
    // are UTF-8; the amount may be written with a comma or without decimals.
    std::vector<FoundPayment> Find(const PaymentQuery& query) const;
    // Where the file whose error report is `reportPath` lies now; empty when
    // the index knows no such file.
    std::filesystem::path FileOfReport(const std::filesystem::path& reportPath) const;

private:
    void HoldRoom(std::size_t filesAdded);

    struct Database;
    std::unique_ptr<Database> m_db;
};

// What `index --update` and `index --rebuild` do, also the window at start.
struct IndexProgress {
    std::size_t done = 0;
    std::size_t total = 0;
};
using ProgressCallback = std::function<void(const IndexProgress&)>;

} // namespace payments

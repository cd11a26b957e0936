/*
 * Finds the REGS table beside a payment file, reads the CRC of its first row as the control sum,
 * and then deletes the table, queues it for the cycle, or leaves it in place. Each public method
 * takes the one mutex, so the cached folder listing and the queue of read tables are never touched
 * by two look-ups at once. The listing is rebuilt whenever a look-up is in a folder it does not
 * list.
 */
#include "RegsReader.h"

#include "DbfTable.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace data {

namespace {

// The CRC of the first row, as 32 bits. A CRC of all bits set (-1) has
// always stood for a table without a sum.
std::optional<std::uint32_t> ReadCrc(const fs::path& path)
{
    try {
        // Only the CRC field is bound; a table that is missing or cannot be read raises DbfError
        // and so gives no sum, yet the caller still deletes it.
        DbfTable table(path.parent_path(), path.filename().native(), {{"CRC", FieldKind::Number}});
        // A negative record number means there is no first row to read.
        if (table.RecNo() < 0)
            return std::nullopt;
        const int crc = table.AsInteger("CRC");
        if (crc == -1)
            return std::nullopt;
        // The stored integer is taken bit for bit, so -2 becomes 4294967294.
        return static_cast<std::uint32_t>(crc);
    } catch (const DbfError&) {
        return std::nullopt;
    }
}

} // namespace

std::optional<fs::path> FindRegsTable(const fs::path& fileName, const FolderListing& folder)
{
    const std::string base = fileName.stem().native();
    // "PENS_" is five characters, so the stem PENS_000123 gives REGS000123; a stem of five
    // characters or fewer gives plain REGS.
    const std::string regsName = "REGS" + (base.size() > 5 ? base.substr(5) : std::string());
    if (auto regs = folder.Find(regsName + ".dbf"))
        return regs;
    return folder.Find(base + ".dbf");
}

void RegsReader::UseListing(FolderListing listing)
{
    const std::lock_guard lock(m_mutex);
    m_listing = std::move(listing);
}

std::optional<std::uint32_t> RegsReader::TakeRegsControlSum(const fs::path& fileName)
{
    const std::lock_guard lock(m_mutex);
    // A bare file name lies in the working folder.
    const fs::path folder = fileName.has_parent_path() ? fileName.parent_path() : fs::path(".");
    // Nothing to reuse, or a listing of another folder: a fresh one is made.
    if (!m_listing || !m_listing->Lists(folder))
        m_listing.emplace(folder);
    const std::optional<fs::path> table = FindRegsTable(fileName, *m_listing);
    if (!table)
        return std::nullopt;
    const std::optional<std::uint32_t> sum = ReadCrc(*table);
    // A kept table stays on disk and listed, so a later look-up finds it again.
    if (m_keepTables)
        return sum;
    // Forgotten from the listing before any deletion, so a deferred table still on disk is not
    // found a second time.
    m_listing->Forget(table->filename().native());
    if (m_deferDeletion) {
        m_tablesRead.push_back(*table);
    } else {
        std::error_code ec;
        fs::remove(*table, ec);
    }
    return sum;
}

std::vector<fs::path> RegsReader::TakeTablesRead()
{
    const std::lock_guard lock(m_mutex);
    // The queue is emptied, so each table is handed out once.
    return std::exchange(m_tablesRead, {});
}

} // namespace data

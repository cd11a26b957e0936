#pragma once

#include "FolderListing.h"
#include "swift_interfaces/RegsSource.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

namespace data {

// The control sum a bank delivers in a small table beside a payment file: for
// PENS_000123.txt the table REGS000123.dbf, else PENS_000123.dbf (the name in
// any letter case). The CRC of its first row is the sum. The table is deleted
// after the read, readable or not, unless `keepTables` is set (dry runs).
// Tables are looked up in a listing of the payment file's folder: the one the
// cycle hands over, or one made at the first look-up in another folder.
class RegsReader final : public swift::RegsSource {
public:
    explicit RegsReader(bool keepTables = false) : m_keepTables(keepTables) {}

    // The folder as the cycle has just listed it; later look-ups there use it.
    void UseListing(FolderListing listing);

    std::optional<std::uint32_t> TakeRegsControlSum(const std::filesystem::path& fileName) override;

    // From now on a table read is not deleted at once but kept for
    // TakeTablesRead, so that the cycle deletes it only once its decision
    // about the payment file is durable; a later look-up no longer finds it.
    void DeferDeletion() { m_deferDeletion = true; }
    // The tables read since the last call, to be deleted.
    std::vector<std::filesystem::path> TakeTablesRead();

private:
    bool m_keepTables;
    bool m_deferDeletion = false;
    std::vector<std::filesystem::path> m_tablesRead;
    std::mutex m_mutex; // dry runs check files side by side
    std::optional<FolderListing> m_listing;
};

// The path of the REGS table for the payment file, if `folder` (the listing of
// the file's folder) holds one.
std::optional<std::filesystem::path> FindRegsTable(const std::filesystem::path& fileName,
                                                   const FolderListing& folder);

} // namespace data

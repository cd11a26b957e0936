#pragma once

#include "swift/RegsSource.h"

#include <filesystem>
#include <optional>

namespace data {

// The control sum a bank delivers in a small table beside a payment file: for
// PENS_000123.txt the table REGS000123.dbf, else PENS_000123.dbf (the
// extension in any letter case). The CRC of its first row is the sum. The table is deleted
// after the read, readable or not, unless `keepTables` is set (dry runs).
class RegsReader final : public swift::RegsSource {
public:
    explicit RegsReader(bool keepTables = false) : m_keepTables(keepTables) {}

    std::int32_t ReadRegsControlSum(const std::filesystem::path& fileName) override;

private:
    bool m_keepTables;
};

// The path of the REGS table for the payment file, if one lies beside it.
std::optional<std::filesystem::path> FindRegsTable(const std::filesystem::path& fileName);

} // namespace data

#include "RegsReader.h"

#include "DbfTable.h"
#include "FileNames.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace data {

namespace {

// folder/base + ".dbf", the extension in any letter case: eight names to try,
// so the lookup costs the same however many files the folder holds.
std::optional<fs::path> FindTable(const fs::path& folder, const std::string& base)
{
    for (int caseMask = 0; caseMask < 8; ++caseMask) {
        std::string extension = ".dbf";
        for (int i = 0; i < 3; ++i)
            if ((caseMask & (1 << i)) != 0)
                extension[static_cast<std::size_t>(i) + 1] =
                    static_cast<char>(std::toupper(extension[static_cast<std::size_t>(i) + 1]));
        fs::path path = folder / (base + extension);
        std::error_code ec;
        if (fs::is_regular_file(path, ec))
            return path;
    }
    return std::nullopt;
}

std::int32_t ReadCrc(const fs::path& path)
{
    try {
        DbfTable table(path.parent_path(), path.filename().native(), {{"CRC", FieldKind::Number}});
        return table.RecNo() >= 0 ? table.AsInteger("CRC") : -1;
    } catch (const DbfError&) {
        return -1;
    }
}

} // namespace

std::optional<fs::path> FindRegsTable(const fs::path& fileName)
{
    const fs::path folder = fileName.parent_path();
    const std::string base = fileName.stem().native();
    const std::string regsName = "REGS" + (base.size() > 5 ? base.substr(5) : std::string());
    if (auto regs = FindTable(folder, regsName))
        return regs;
    return FindTable(folder, base);
}

std::int32_t RegsReader::ReadRegsControlSum(const fs::path& fileName)
{
    const std::optional<fs::path> table = FindRegsTable(fileName);
    if (!table)
        return -1;
    const std::int32_t sum = ReadCrc(*table);
    if (!m_keepTables) {
        std::error_code ec;
        fs::remove(*table, ec);
    }
    return sum;
}

} // namespace data

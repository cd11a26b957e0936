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
std::optional<std::string> FindTable(const std::string& folder, const std::string& base)
{
    for (int caseMask = 0; caseMask < 8; ++caseMask) {
        std::string extension = ".dbf";
        for (int i = 0; i < 3; ++i)
            if ((caseMask & (1 << i)) != 0)
                extension[static_cast<std::size_t>(i) + 1] =
                    static_cast<char>(std::toupper(extension[static_cast<std::size_t>(i) + 1]));
        const std::string path = JoinPath(folder, base + extension);
        std::error_code ec;
        if (fs::is_regular_file(path, ec))
            return path;
    }
    return std::nullopt;
}

std::int32_t ReadCrc(const std::string& path)
{
    try {
        DbfTable table(fs::path(path).parent_path().string(), fs::path(path).filename().string(),
                       {{"CRC", FieldKind::Number}});
        return table.RecNo() >= 0 ? table.AsInteger("CRC") : -1;
    } catch (const DbfError&) {
        return -1;
    }
}

} // namespace

std::optional<std::string> FindRegsTable(const std::string& fileName)
{
    const fs::path file(fileName);
    const std::string folder = file.parent_path().string();
    const std::string base = file.stem().string();
    const std::string regsName = "REGS" + (base.size() > 5 ? base.substr(5) : std::string());
    if (auto regs = FindTable(folder, regsName))
        return regs;
    return FindTable(folder, base);
}

std::int32_t RegsReader::ReadRegsControlSum(const std::string& fileName)
{
    const std::optional<std::string> table = FindRegsTable(fileName);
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

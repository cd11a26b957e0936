#include "UserLog.h"

#include "FileNames.h"
#include "kz/DateFormat.h"
#include "kz/Error.h"

#include <fstream>
#include <system_error>

namespace data {

// The folder is the program folder's "Log" in whatever letter case it has.
std::filesystem::path UserLog::Path() const
{
    return ResolveNoCase(m_programDir, "Log") / "UserLog.log";
}

void UserLog::WriteUserLog(std::string_view message) const
{
    const std::filesystem::path path = Path();
    std::error_code ignored; // a folder that cannot be made fails the open below
    std::filesystem::create_directory(path.parent_path(), ignored);
    std::string line;
    if (message.empty()) {
        line = "*" + std::string(47, '-') + "*";
    } else {
        const auto now = m_clock.Now();
        line = kz::FormatDate(kz::Date{std::chrono::floor<std::chrono::days>(now)}) + " ; " +
               kz::FormatTime(now) + " ; " + std::string(message);
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << line << "\r\n";
    out.flush();
    if (!out)
        throw kz::Error("Не удалось записать файл ", path);
}

bool UserLog::TryWriteUserLog(std::string_view message) const noexcept
{
    try {
        WriteUserLog(message);
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace data

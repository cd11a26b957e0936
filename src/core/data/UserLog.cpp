#include "UserLog.h"

#include "kz/DateFormat.h"
#include "kz/Error.h"

#include <fstream>
#include <system_error>

namespace data {

std::filesystem::path UserLog::Path() const
{
    return m_programDir / "Log" / "UserLog.log";
}

void UserLog::WriteUserLog(std::string_view message) const
{
    std::error_code ignored; // a folder that cannot be made fails the open below
    std::filesystem::create_directory(m_programDir / "Log", ignored);
    std::string line;
    if (message.empty()) {
        line = "*" + std::string(47, '-') + "*";
    } else {
        const auto now = m_clock.Now();
        line = kz::FormatDate(kz::Date{std::chrono::floor<std::chrono::days>(now)}) + " ; " +
               kz::FormatTime(now) + " ; " + std::string(message);
    }
    std::ofstream out(Path(), std::ios::binary | std::ios::app);
    out << line << "\r\n";
    out.flush();
    if (!out)
        throw kz::Error("Не удалось записать файл ", Path());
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

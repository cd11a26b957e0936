#include "UserLog.h"

#include "FolderUtils.h"
#include "kz/Cp1251Text.h"
#include "kz/DateFormat.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace data {

std::string UserLog::Path() const
{
    return m_programDir + "Log/UserLog.log";
}

void UserLog::WriteUserLog(std::string_view message) const
{
    std::error_code ignored; // a folder that cannot be made fails the open below
    std::filesystem::create_directory(m_programDir + "Log", ignored);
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
        throw std::runtime_error(kz::Cp1251("Не удалось записать файл ") + Path());
}

} // namespace data

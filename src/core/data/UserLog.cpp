#include "UserLog.h"

#include "FolderUtils.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace data {

std::string UserLog::Path() const {
    return m_programDir + "Log/UserLog.log";
}

void UserLog::WriteUserLog(std::string_view message) const {
    std::error_code ignored; // a folder that cannot be made fails the open below
    std::filesystem::create_directory(m_programDir + "Log", ignored);
    std::string line;
    if (message.empty()) {
        line = "*" + std::string(47, '-') + "*";
    } else {
        const auto now = m_clock.Now();
        const auto day = std::chrono::floor<std::chrono::days>(now);
        const std::chrono::year_month_day date{day};
        const std::chrono::hh_mm_ss time{now - day};
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "%02u.%02u.%04d ; %d:%02d:%02d ; ",
                      static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                      static_cast<int>(date.year()), static_cast<int>(time.hours().count()),
                      static_cast<int>(time.minutes().count()),
                      static_cast<int>(time.seconds().count()));
        line = stamp + std::string(message);
    }
    std::ofstream out(Path(), std::ios::binary | std::ios::app);
    out << line << "\r\n";
    out.flush();
    if (!out)
        throw std::system_error(errno, std::generic_category(), "Cannot write " + Path());
}

} // namespace data

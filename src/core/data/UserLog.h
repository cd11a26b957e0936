#pragma once

#include "kz/Clock.h"

#include <string>
#include <string_view>

namespace data {

// The user log, Log/UserLog.log under the program folder: one line per
// message, "date ; time ; message", or a separator line for an empty message.
// Windows-1251 text with CR LF; it only grows.
class UserLog {
public:
    UserLog(std::string programDir, const kz::Clock& clock)
        : m_programDir(std::move(programDir)), m_clock(clock)
    {
    }

    // Raises std::system_error when the log cannot be written.
    void WriteUserLog(std::string_view message) const;

    std::string Path() const;

private:
    std::string m_programDir;
    const kz::Clock& m_clock;
};

} // namespace data

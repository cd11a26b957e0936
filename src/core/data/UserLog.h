#pragma once

#include "kz/Clock.h"

#include <filesystem>
#include <string_view>

namespace data {

// The user log, Log/UserLog.log under the program folder: one line per
// message, "date ; time ; message", or a separator line for an empty message.
// Windows-1251 text with CR LF; it only grows.
class UserLog {
public:
    UserLog(std::filesystem::path programDir, const kz::Clock& clock)
        : m_programDir(std::move(programDir)), m_clock(clock)
    {
    }

    // `message` is Windows-1251. Raises kz::Error when the log cannot be written.
    void WriteUserLog(std::string_view message) const;
    // The same for a handler that must not raise: false when the log cannot be written.
    bool TryWriteUserLog(std::string_view message) const noexcept;

    std::filesystem::path Path() const;

private:
    std::filesystem::path m_programDir;
    const kz::Clock& m_clock;
};

} // namespace data

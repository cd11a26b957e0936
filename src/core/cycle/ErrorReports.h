#pragma once

#include "kz/Clock.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace cycle {

// The error reports of LogErr, "<day>/<name>_N.err", each day's folder listed
// once when first asked.
class ErrorReports {
public:
    explicit ErrorReports(std::filesystem::path dirLogErr) : m_dirLogErr(std::move(dirLogErr)) {}

    // The newest report (highest N) of the file `name` received on `day`;
    // empty when there is none.
    std::filesystem::path NewestFor(kz::Date day, std::string_view name);

private:
    // By the name of the file reported, its highest N.
    using DayReports = std::unordered_map<std::string, int>;
    const DayReports& ReportsOf(const std::string& dayFolder);

    std::filesystem::path m_dirLogErr;
    std::map<std::string, DayReports> m_days;
};

} // namespace cycle

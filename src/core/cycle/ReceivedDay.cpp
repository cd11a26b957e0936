/*
 * Takes the received day from a dated parent folder name, and falls back to the file's local
 * modification day.
 */
#include "ReceivedDay.h"

#include "kz/DateFormat.h"

#include <ctime>
#include <sys/stat.h>

namespace cycle {
kz::Date ReceivedDay(const std::filesystem::path& path)
{
    if (const auto day = kz::ParseDate(path.parent_path().filename().native()))
        return *day;
    struct stat status {};
    std::tm local{};
    // A missing file or a failed time conversion yields the empty date.
    if (::stat(path.c_str(), &status) != 0 || ::localtime_r(&status.st_mtime, &local) == nullptr)
        return kz::kEmptyDate;
    return kz::Date{std::chrono::year{local.tm_year + 1900},
                    std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                    std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

} // namespace cycle

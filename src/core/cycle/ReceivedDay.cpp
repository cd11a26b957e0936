#include "ReceivedDay.h"

#include <ctime>
#include <sys/stat.h>

namespace cycle {
namespace {

int Digits(std::string_view text)
{
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<kz::Date> DayOfFolderName(std::string_view name)
{
    if (name.size() != 10 || name[2] != '.' || name[5] != '.')
        return std::nullopt;
    const int day = Digits(name.substr(0, 2));
    const int month = Digits(name.substr(3, 2));
    const int year = Digits(name.substr(6, 4));
    const kz::Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}};
    if (day < 0 || month < 0 || year < 0 || !date.ok())
        return std::nullopt;
    return date;
}

kz::Date ReceivedDay(const std::filesystem::path& path)
{
    if (const auto day = DayOfFolderName(path.parent_path().filename().native()))
        return *day;
    struct stat status {};
    std::tm local{};
    if (::stat(path.c_str(), &status) != 0 || ::localtime_r(&status.st_mtime, &local) == nullptr)
        return kz::kEmptyDate;
    return kz::Date{std::chrono::year{local.tm_year + 1900},
                    std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                    std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

} // namespace cycle

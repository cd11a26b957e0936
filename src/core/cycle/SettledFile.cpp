#include "SettledFile.h"

#include <sys/stat.h>
#include <time.h>

namespace cycle {

namespace {

std::chrono::nanoseconds SinceEpoch(const timespec& moment)
{
    return std::chrono::seconds(moment.tv_sec) + std::chrono::nanoseconds(moment.tv_nsec);
}

} // namespace

EntryState ClassifyEntry(const std::filesystem::path& path, std::chrono::milliseconds settleTime)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return EntryState::Payment; // vanished: the read reports it
    if (!S_ISREG(info.st_mode))
        return EntryState::Other;
    if (settleTime.count() == 0)
        return EntryState::Payment;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A time in the future (clocks set apart) counts as recent only just as far.
    const auto age = SinceEpoch(now) - SinceEpoch(info.st_mtim);
    const bool recent = age < settleTime && age > -settleTime;
    return recent ? EntryState::Writing : EntryState::Payment;
}

} // namespace cycle

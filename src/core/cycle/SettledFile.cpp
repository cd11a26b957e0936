#include "SettledFile.h"

#include "LocalWriter.h"

#include <sys/stat.h>
#include <time.h>

namespace cycle {

namespace {

std::chrono::nanoseconds SinceEpoch(const timespec& moment)
{
    return std::chrono::seconds(moment.tv_sec) + std::chrono::nanoseconds(moment.tv_nsec);
}

// Whether the file changed within `settleTime`: a writer on another computer
// that no look at this one finds may still be writing it.
bool ChangedRecently(const struct stat& info, std::chrono::milliseconds settleTime)
{
    if (settleTime.count() == 0)
        return false;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // A time in the future (clocks set apart) counts as recent only just as far.
    const auto age = SinceEpoch(now) - SinceEpoch(info.st_mtim);
    return age < settleTime && age > -settleTime;
}

} // namespace

EntryState ClassifyEntry(const std::filesystem::path& path, std::chrono::milliseconds settleTime,
                         const WriterWatch& watch)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return EntryState::Payment; // vanished: the read reports it
    if (!S_ISREG(info.st_mode))
        return EntryState::Other;
    if (ChangedRecently(info, settleTime))
        return EntryState::Writing;
    switch (FindLocalWriter(path)) {
    case LocalWriter::Present:
        return EntryState::Writing;
    case LocalWriter::Unseen:
        return watch.Written(path) ? EntryState::Writing : EntryState::Payment;
    case LocalWriter::None:
        break;
    }
    return EntryState::Payment;
}

} // namespace cycle

/*
 * On each call, Due looks at both watched folders. An existing folder has its last-told time
 * cleared. A missing one yields a notice when it was never told, when the clock reads earlier than
 * the last telling, or when its interval has passed, and that time is recorded.
 */
#include "MissingFolderReminder.h"

namespace data {

MissingFolderReminder::MissingFolderReminder(const kz::Clock& clock,
                                             std::chrono::seconds inputInterval)
    : m_clock(clock), m_watched{{{&WorkFolders::DirIn, "In", inputInterval, std::nullopt},
                                 {&WorkFolders::DirLog, "Log", std::chrono::days(1), std::nullopt}}}
{
}

std::vector<FolderNotice> MissingFolderReminder::Due(const WorkFolders& folders)
{
    std::vector<FolderNotice> notices;
    const auto now = m_clock.Now();
    for (Watched& watched : m_watched) {
        const std::filesystem::path& folder = folders.*watched.folder;
        if (FolderExists(folder)) {
            watched.lastTold.reset();
            continue;
        }
        // A clock set back tells again rather than never.
        const bool due = !watched.lastTold || now < *watched.lastTold ||
                         now - *watched.lastTold >= watched.interval;
        if (!due)
            continue;
        watched.lastTold = now;
        notices.push_back(MissingFolderNotice(watched.key, folder));
    }
    return notices;
}

} // namespace data

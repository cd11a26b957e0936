#pragma once

#include "FolderNotice.h"
#include "WorkFolders.h"
#include "kz/Clock.h"

#include <array>
#include <chrono>
#include <optional>
#include <vector>

namespace data {

// Tells that the input folder (In) or the protocol folder (Log) does not
// exist: nothing would ever be taken from it or written to it, and nothing
// makes it. A missing folder is told when first seen, then again whenever its
// interval has passed since it was last told, while it stays missing; a
// folder that is back is told at once when it goes again.
class MissingFolderReminder {
public:
    // In is told again after `inputInterval`, Log after a day.
    MissingFolderReminder(const kz::Clock& clock, std::chrono::seconds inputInterval);

    // The notices due now for `folders`.
    std::vector<FolderNotice> Due(const WorkFolders& folders);

private:
    struct Watched {
        std::filesystem::path WorkFolders::*folder;
        std::string_view key;
        std::chrono::seconds interval;
        std::optional<std::chrono::local_seconds> lastTold;
    };

    const kz::Clock& m_clock;
    std::array<Watched, 2> m_watched;
};

} // namespace data

/*
 * Keeps, between cycles, the time each file still being written was first seen. It returns one
 * notice for each file written for kLongWrite (ten minutes) or longer. The map is rebuilt from
 * each call's list, so a file missing from one list is dropped and starts again from `now` when
 * seen later.
 */
#include "WritingFiles.h"

#include "kz/DateFormat.h"
#include "kz/PathText.h"
#include "swift/reading/MessageTexts.h"

namespace cycle {

namespace {

constexpr std::chrono::minutes kLongWrite{10};

std::string Notice(const std::filesystem::path& path, std::chrono::local_seconds since)
{
    const swift::MessageTexts& texts = swift::Texts();
    return texts.stillWritingFile + kz::PathText(path.filename()) + texts.stillWritingSince +
           kz::FormatTime(since);
}

} // namespace

std::vector<std::string> WritingFiles::Notices(const std::vector<std::filesystem::path>& writing,
                                               std::chrono::local_seconds now)
{
    std::map<std::filesystem::path, Writing> still;
    std::vector<std::string> notices;
    for (const std::filesystem::path& path : writing) {
        const auto known = m_files.find(path);
        Writing file = known != m_files.end() ? known->second : Writing{now};
        // Example: a file first seen at 09:00 gets its notice at 09:10, since 10 minutes is at
        // least kLongWrite. Told is then true, so 09:11 adds nothing.
        if (!file.told && now - file.since >= kLongWrite) {
            notices.push_back(Notice(path, file.since));
            file.told = true;
        }
        still.emplace(path, file);
    }
    m_files = std::move(still);
    return notices;
}

} // namespace cycle

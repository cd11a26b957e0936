#pragma once

#include "GroupRecord.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cycle {

// A text file a cycle writes line by line in Windows-1251 with CR LF: the
// daily protocol (appended) or the debug log (replaced). The lines of the
// files taken are claimed in parts, each written with the group of files it
// belongs to once the group's decisions are durable; the rest is written at
// Close. A file that cannot be written does not stop the cycle; LinesLost
// tells it, so that the cycle can say so.
class CycleLog {
public:
    enum class Mode { Append, Replace };

    // An empty path gives a log that writes nothing (DEBUG off). Opened
    // under the program folder's lock: the protocol's end is where its lines go.
    CycleLog(const std::filesystem::path& path, Mode mode);
    // Closes the log when Close has not.
    ~CycleLog();
    CycleLog(const CycleLog&) = delete;
    CycleLog& operator=(const CycleLog&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    void Line(std::string_view text);
    // Several lines in one go.
    void Lines(std::initializer_list<std::string_view> texts);
    // The lines given since the last claim, with the place in the file they take.
    LogPart Claim();
    // Some line claimed did not reach the file.
    void MarkLost() { m_lost = true; }
    // Writes the lines not claimed.
    void Close();
    // Some line given to the log may not have reached its file.
    bool LinesLost() const { return m_lost; }

private:
    std::filesystem::path m_path;
    std::uint64_t m_size = 0; // where the next part goes
    std::string m_pending;
    bool m_lost = false;
};

} // namespace cycle

#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace cycle {

// A text file a cycle writes line by line in Windows-1251 with CR LF: the
// daily protocol (appended) or the debug log (replaced). A file that cannot
// be opened or written does not stop the cycle; LinesLost tells it after
// Close, so that the cycle can say so.
class CycleLog {
public:
    enum class Mode { Append, Replace };

    // An empty path gives a log that writes nothing (DEBUG off).
    CycleLog(const std::filesystem::path& path, Mode mode);

    const std::filesystem::path& Path() const { return m_path; }
    void Line(std::string_view text);
    // Several lines in one go.
    void Lines(std::initializer_list<std::string_view> texts);
    void Close();
    // Some line given to the log may not have reached its file.
    bool LinesLost() const { return m_lost; }

private:
    std::filesystem::path m_path;
    std::ofstream m_stream;
    bool m_written = false; // a line was given to the log
    bool m_lost = false;
};

} // namespace cycle

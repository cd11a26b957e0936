#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace cycle {

// A text file a cycle writes line by line in Windows-1251 with CR LF: the
// daily protocol (appended, failures ignored) or the debug log (replaced).
class CycleLog {
public:
    enum class Mode { Append, Replace };

    // An empty path gives a log that writes nothing (DEBUG off).
    CycleLog(const std::filesystem::path& path, Mode mode);

    bool IsOpen() const { return m_stream.is_open(); }
    void Line(std::string_view text);
    // Several lines in one go.
    void Lines(std::initializer_list<std::string_view> texts);
    void Close();

private:
    std::ofstream m_stream;
};

} // namespace cycle

#include "CycleLog.h"

namespace cycle {

CycleLog::CycleLog(const std::filesystem::path& path, Mode mode) : m_path(path)
{
    if (path.empty())
        return;
    const auto openMode = mode == Mode::Append ? std::ios::app : std::ios::trunc;
    m_stream.open(path, std::ios::binary | std::ios::out | openMode);
}

void CycleLog::Line(std::string_view text)
{
    if (m_path.empty())
        return;
    m_written = true;
    if (!m_stream.is_open()) {
        m_lost = true;
        return;
    }
    m_stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    m_stream.write("\r\n", 2);
}

void CycleLog::Lines(std::initializer_list<std::string_view> texts)
{
    for (std::string_view text : texts)
        Line(text);
}

void CycleLog::Close()
{
    if (!m_stream.is_open())
        return;
    m_stream.close();
    if (m_written && m_stream.fail())
        m_lost = true;
}

} // namespace cycle

/*
 * Splits an in-memory buffer into lines as views into it. Only a line that still holds a CR after
 * its CR LF end is dropped gets copied into the scratch string, without any CR, and the next such
 * line overwrites that copy.
 */
#include "LineReader.h"

#include <algorithm>

namespace swift {

namespace {
constexpr char kCtrlZ = '\x1A';
}

bool LineReader::AtEnd() const
{
    return m_pos >= m_buffer.size() || m_buffer[m_pos] == kCtrlZ;
}

std::string_view LineReader::ReadLine()
{
    if (AtEnd())
        return {};
    const size_t lf = std::min(m_buffer.find('\n', m_pos), m_buffer.size());
    std::string_view line = m_buffer.substr(m_pos, lf - m_pos);
    // After the last line, m_pos stops at the buffer size, so AtEnd then holds.
    m_pos = std::min(lf + 1, m_buffer.size());
    if (line.ends_with('\r'))
        line.remove_suffix(1); // the CR of CR LF; the line stays a slice of the buffer
    if (line.find('\r') == std::string_view::npos)
        return line;
    m_scratch.clear();
    std::copy_if(line.begin(), line.end(), std::back_inserter(m_scratch),
                 [](char c) { return c != '\r'; });
    return m_scratch;
}

} // namespace swift

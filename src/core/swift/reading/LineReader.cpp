#include "LineReader.h"

#include <algorithm>

namespace swift {

std::string_view LineReader::ReadLine()
{
    if (AtEnd())
        return {};
    // With a hash, one loop over the line's bytes both hashes them and finds its end.
    const size_t next = m_hash != nullptr
                            ? m_pos + m_hash->AddLine(m_buffer.substr(m_pos))
                            : std::min(m_buffer.find('\n', m_pos), m_buffer.size() - 1) + 1;
    std::string_view line = m_buffer.substr(m_pos, next - m_pos);
    m_pos = next;
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    if (line.ends_with('\r'))
        line.remove_suffix(1); // the CR of CR LF; the line stays a slice of the buffer
    // A buffer read with a hash has its lines end with CR LF and no other CR.
    m_lastIsCopy = m_hash == nullptr && line.find('\r') != std::string_view::npos;
    if (!m_lastIsCopy)
        return line;
    m_scratch.clear();
    std::copy_if(line.begin(), line.end(), std::back_inserter(m_scratch),
                 [](char c) { return c != '\r'; });
    return m_scratch;
}

void LineReader::HashRest() const
{
    if (m_hash != nullptr)
        m_hash->Add(m_buffer.substr(m_pos));
}

} // namespace swift

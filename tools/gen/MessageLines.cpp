/*
 * Implements the prefix search and the line edits of MessageLines over its vector of strings, and
 * joins the lines with CR LF. Find throws logic_error when no line from `from` on matches, and
 * ReplaceValue lets that pass through. InsertAt and Remove take an index within the lines;
 * InsertAt also accepts the end.
 */
#include "MessageLines.h"

#include <stdexcept>

namespace mt102gen {

size_t MessageLines::Find(std::string_view prefix, size_t from) const
{
    for (size_t i = from; i < m_lines.size(); ++i) {
        if (m_lines[i].starts_with(prefix))
            return i;
    }
    throw std::logic_error("generated message has no line " + std::string(prefix));
}

void MessageLines::ReplaceValue(std::string_view prefix, std::string_view value, size_t from)
{
    // Rewrites the whole line, so ReplaceValue("/VO/", "03") turns "/VO/01" into "/VO/03".
    m_lines[Find(prefix, from)] = std::string(prefix) + std::string(value);
}

void MessageLines::InsertAt(size_t index, std::string line)
{
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(index), std::move(line));
}

void MessageLines::Remove(size_t index)
{
    m_lines.erase(m_lines.begin() + std::ptrdiff_t(index));
}

std::string MessageLines::Joined() const
{
    size_t size = 0;
    // Two bytes for each CR LF make the reserve exact, so the appends need one allocation.
    for (const auto& line : m_lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto& line : m_lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

} // namespace mt102gen

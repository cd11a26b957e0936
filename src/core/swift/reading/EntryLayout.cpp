#include "EntryLayout.h"

#include <algorithm>
#include <cstring>

namespace swift {

namespace {

// Whether the line's subfield code is the one a line beginning with `code`
// is bound to have: the code runs up to its first "/" after the lead, so it
// must end with that "/" and be longer than the lead.
bool CodeIsBound(bool tagLine, std::string_view code)
{
    return code.size() >= (tagLine ? 2u : 3u) && code.back() == '/';
}

} // namespace

void EntryLayout::NoteRepeatedApart(const LineHead& head)
{
    if (m_line >= m_before.size())
        StopReplaying();
    if (!m_replaying)
        m_current.push_back(head);
    ++m_line;
}

void EntryLayout::NoteParsed(bool tagLine, std::string_view tag, std::string_view code,
                             std::uint32_t nameId)
{
    StopReplaying();
    LineHead head{};
    const bool bound = code.empty() ? tagLine : CodeIsBound(tagLine, code);
    if (bound && tag.size() + code.size() <= LineHead::kRoom && code != "/ASSIGN/") {
        // Copied, not memcpy'd: an empty tag or code may have no bytes at all.
        std::copy(code.begin(), code.end(), std::copy(tag.begin(), tag.end(), head.name));
        head.tagSize = static_cast<std::uint8_t>(tag.size());
        head.nameSize = static_cast<std::uint8_t>(tag.size() + code.size());
        head.tagLine = tagLine;
        head.tag50 = tag == ":50:";
        head.plain =
            !(tagLine && tag == ":70:") && !(code.empty() && (tag == ":21:" || tag == ":32A:"));
        head.nameId = nameId;
        unsigned char word[8] = {};
        unsigned char mask[8] = {};
        const std::size_t first = std::min<std::size_t>(head.Size(), 8);
        std::memcpy(word, head.Begin(), first);
        std::memset(mask, 0xFF, first);
        std::memcpy(&head.firstWord, word, 8);
        std::memcpy(&head.firstMask, mask, 8);
    }
    m_current.push_back(head);
    ++m_line;
}

void EntryLayout::StartEntry()
{
    if (!m_replaying || m_line != m_before.size())
        m_before.swap(m_current);
    m_current.clear();
    m_line = 0;
    m_replaying = true;
}

// The lines repeated so far are kept as the entry's own.
void EntryLayout::StopReplaying()
{
    if (!m_replaying)
        return;
    m_current.assign(m_before.begin(), m_before.begin() + static_cast<std::ptrdiff_t>(m_line));
    m_replaying = false;
}

} // namespace swift

#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace swift {

// How a list line began and the name it was filed under: a later line that
// begins with the same bytes is parsed into the same tag and code, so it is
// filed under that name without being parsed again.
struct LineHead {
    static constexpr std::size_t kRoom = 24;

    char name[kRoom];      // tag and code as joined into the name
    std::uint8_t tagSize;  // the tag's bytes at the start of `name`
    std::uint8_t nameSize; // 0: a head no line is matched against
    bool tagLine;          // the line began with the tag, else with the code
    bool tag50;            // the tag is ":50:", which has no code
    // A line that needs no more than filing: neither the tag line ":70:" nor
    // one that opens an entry or ends the list.
    bool plain;
    std::uint32_t nameId;
    // The first eight bytes a repeating line begins with, and which of them count.
    std::uint64_t firstWord;
    std::uint64_t firstMask;

    std::string_view Tag() const { return {name, tagSize}; }
    std::string_view Code() const { return {name + tagSize, std::size_t(nameSize) - tagSize}; }
    // The bytes a line repeating the head begins with.
    std::size_t Size() const { return tagLine ? nameSize : nameSize - tagSize; }
    const char* Begin() const { return tagLine ? name : name + tagSize; }
    inline bool BegunBy(std::string_view line) const;
};

// Whether `text` begins with the `size` bytes at `head`: eight at a time, as
// a library call costs more than the few bytes of a head.
inline bool BeginsWith(std::string_view text, const char* head, std::size_t size)
{
    if (text.size() < size)
        return false;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, text.data() + i, 8);
        std::memcpy(&b, head + i, 8);
        if (a != b)
            return false;
    }
    for (; i < size; ++i)
        if (text[i] != head[i])
            return false;
    return true;
}

// Whether `line` begins with the head's bytes; a line of eight bytes and more
// is tested a word at a time.
bool LineHead::BegunBy(std::string_view line) const
{
    if (line.size() < 8)
        return BeginsWith(line, Begin(), Size());
    std::uint64_t first;
    std::memcpy(&first, line.data(), 8);
    return (first & firstMask) == firstWord &&
           (Size() <= 8 || BeginsWith(line.substr(8), Begin() + 8, Size() - 8));
}

// The line heads of the list entry before and of the one being read, line by
// line: entries repeat the same lines, so the line at the same place of the
// entry before is the one a line is tried against.
class EntryLayout {
public:
    // The head that `line` repeats, tried against the line at its place in
    // the entry before; null when it repeats none. `tag`: the tag in force
    // for a line without one.
    const LineHead* Repeated(std::string_view line, std::string_view tag) const
    {
        if (m_before.empty())
            return nullptr;
        // The first line of an entry comes when the entry before has been passed.
        const LineHead& head = m_before[m_line < m_before.size() ? m_line : 0];
        if (head.nameSize == 0 || !head.BegunBy(line))
            return nullptr;
        if (!head.tagLine)
            return tag.size() == head.tagSize && BeginsWith(tag, head.name, head.tagSize) ? &head
                                                                                          : nullptr;
        // Without a code the line's rest must not begin one; ":50:" never has one.
        const bool startsCode = line.size() > head.nameSize && line[head.nameSize] == '/';
        return startsCode && head.nameSize == head.tagSize && !head.tag50 ? nullptr : &head;
    }
    // Notes the list line just filed: `head` when Repeated found it, else
    // the parts TakeField found (a head only when a line that begins the
    // same is bound to be parsed the same). Inline for the usual line, one
    // more of an entry that repeats the one before.
    void NoteRepeated(const LineHead& head)
    {
        if (m_replaying && m_line < m_before.size())
            ++m_line;
        else
            NoteRepeatedApart(head);
    }
    void NoteParsed(bool tagLine, std::string_view tag, std::string_view code,
                    std::uint32_t nameId);
    // An entry opens: the entry just read is the one tried from now on.
    void StartEntry();

private:
    void NoteRepeatedApart(const LineHead& head);
    void StopReplaying();

    std::vector<LineHead> m_before;  // the heads of the entry before
    std::vector<LineHead> m_current; // of the entry being read, unless it replays
    std::size_t m_line = 0;          // lines of the entry being read so far
    bool m_replaying = false;        // every line so far repeated m_before: m_current is not kept
};

} // namespace swift

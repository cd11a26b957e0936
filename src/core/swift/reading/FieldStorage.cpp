/*
 * Implements the out-of-line parts of FieldStorage: interning a name under a name id and a
 * case-folded id, finding the folded id of a name through a small memo keyed by address, and
 * packing a field whose text cannot be kept as a plain buffer slice. NameId must have stored a
 * name before FindFolded can answer its folded id. PackApart either points into the buffer or
 * appends the text to the arena, and Text later reads from whichever one the top bit of the length
 * names.
 */
#include "FieldStorage.h"

#include "kz/CaseFold.h"
#include "kz/Error.h"

namespace swift {

namespace {

// Offsets are 32 bits: a file of 4 GiB and more is not checked.
[[noreturn]] void TooLarge()
{
    throw kz::Error("Платёжный файл слишком велик для проверки");
}

} // namespace

// Room for the names of a usual file from the start.
FieldStorage::FieldStorage(std::string_view buffer, bool bufferHoldsTab)
    : m_buffer(buffer), m_bufferHoldsTab(bufferHoldsTab),
      m_packsSlices(!bufferHoldsTab && buffer.size() < kInArena)
{
    constexpr std::size_t kUsualNames = 64;
    m_names.reserve(kUsualNames);
    m_foldedOf.reserve(kUsualNames);
    m_nameIds.reserve(kUsualNames);
    m_foldedIds.reserve(kUsualNames);
}

std::uint32_t FieldStorage::NameId(std::string_view name)
{
    // Reused on each call on one thread, so looking up a known name allocates only when the key
    // needs more capacity; the map's keys are std::string, so the view is copied in first.
    thread_local std::string key;
    key.assign(name);
    if (const auto it = m_nameIds.find(key); it != m_nameIds.end())
        return it->second;
    // Ids are handed out as 0, 1, 2, …, so the same id indexes both m_names and m_foldedOf.
    const auto nameId = static_cast<std::uint32_t>(m_names.size());
    // try_emplace makes a new folded id only when no stored name has the same upper-cased form:
    // after "NAME", the name "Name" gets a new name id but the folded id of "NAME".
    const auto folded = m_foldedIds.try_emplace(kz::UpperCp1251(name),
                                                static_cast<std::uint32_t>(m_foldedIds.size()));
    m_names.emplace_back(name);
    m_foldedOf.push_back(folded.first->second);
    m_nameIds.emplace(key, nameId);
    return nameId;
}

std::optional<std::uint32_t> FieldStorage::FindFolded(std::string_view name) const
{
    // The slot is the text's address with its low three bits dropped, modulo 64. A hit needs the
    // same address and the same content, and StillHolds rejects a remembered miss once a new
    // folded name has been added.
    LookupMemo& memo = m_memo[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % m_memo.size()];
    if (memo.valid && memo.data == name.data() && memo.name == name && StillHolds(memo))
        return memo.folded;
    std::string key = kz::UpperCp1251(name);
    const auto it = m_foldedIds.find(key);
    memo.valid = true;
    memo.data = name.data();
    memo.name.assign(name);
    memo.folded = it == m_foldedIds.end() ? std::nullopt : std::optional(it->second);
    memo.foldedCount = FoldedCount();
    return memo.folded;
}

// A text with a TAB, one apart from the buffer, or one that may not fit.
PackedField FieldStorage::PackApart(std::uint32_t nameId, std::string_view text, int line)
{
    // Both the text and the arena after it must stay below 2^31 bytes, because the top bit of the
    // length marks an arena text.
    if (text.size() >= kInArena || m_arena.size() + text.size() >= kInArena)
        TooLarge();
    // The top bit of the line carries the TAB mark, so a negative line or one of 2^31 or more
    // cannot be packed.
    if (line < 0 || static_cast<std::uint32_t>(line) >= PackedField::kFlag)
        TooLarge();
    const bool inBuffer = !text.empty() && text.data() >= m_buffer.data() &&
                          text.data() + text.size() <= m_buffer.data() + m_buffer.size();
    // A buffer slice is searched only when the buffer may hold a TAB; an arena text is always
    // searched.
    const bool holdsTab =
        (m_bufferHoldsTab || !inBuffer) && text.find('\t') != std::string_view::npos;
    PackedField field{0, static_cast<std::uint32_t>(text.size()),
                      static_cast<std::uint32_t>(line) | (holdsTab ? PackedField::kFlag : 0),
                      nameId};
    if (inBuffer) {
        const auto offset = static_cast<std::size_t>(text.data() - m_buffer.data());
        if (offset > UINT32_MAX)
            TooLarge();
        field.offset = static_cast<std::uint32_t>(offset);
    } else {
        field.offset = static_cast<std::uint32_t>(m_arena.size());
        // The arena mark shares the length word; Text strips it off again and reads from m_arena.
        field.length |= kInArena;
        m_arena += text;
    }
    return field;
}

} // namespace swift

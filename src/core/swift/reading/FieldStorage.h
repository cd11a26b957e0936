#pragma once

#include "FieldValue.h"
#include "FileBytes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace swift {

// One field in 16 bytes: where its text is, its line and its name.
struct PackedField {
    static constexpr std::uint32_t kFlag = 0x80000000u;

    std::uint32_t offset = 0;
    std::uint32_t length = 0; // the top bit marks a text kept in the arena
    std::uint32_t line = 0;   // the top bit marks a text that holds a TAB
    std::uint32_t name = 0;

    int Line() const { return static_cast<int>(line & ~kFlag); }
    bool HoldsTab() const { return (line & kFlag) != 0; }
};

// The fields of a parsed file, in large files millions of them.
using PackedFields = std::vector<PackedField, LargeAllocator<PackedField>>;

// Holds the names and texts of a parsed file compactly: a text that is a
// slice of the file's bytes is not copied, any other goes into one arena;
// every name is kept once, and names that differ only in letter case share
// one folded id for look-ups.
class FieldStorage {
public:
    // `bufferHoldsTab` false: no text taken from the buffer is searched for a TAB.
    explicit FieldStorage(std::string_view buffer, bool bufferHoldsTab = true);

    std::uint32_t NameId(std::string_view name);
    std::string_view Name(std::uint32_t nameId) const { return m_names[nameId]; }
    std::uint32_t FoldedId(std::uint32_t nameId) const { return m_foldedOf[nameId]; }
    std::size_t FoldedCount() const { return m_foldedIds.size(); }
    bool BufferMayHoldTab() const { return m_bufferHoldsTab; }
    // The folded id of a name stored before; none for a name never stored.
    std::optional<std::uint32_t> FindFolded(std::string_view name) const;

    PackedField Pack(std::uint32_t nameId, std::string_view text, int line)
    {
        // Inline for the usual text, a slice of a buffer without TABs.
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(text.data()) -
                                      reinterpret_cast<std::uintptr_t>(m_buffer.data());
        if (m_packsSlices && !text.empty() && offset < m_buffer.size() &&
            text.size() <= m_buffer.size() - offset && line >= 0)
            return {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(text.size()),
                    static_cast<std::uint32_t>(line), nameId};
        return PackApart(nameId, text, line);
    }
    std::string_view Text(const PackedField& field) const
    {
        // Pack made every field lie within its source.
        const char* source = (field.length & kInArena) ? m_arena.data() : m_buffer.data();
        return {source + field.offset, field.length & ~kInArena};
    }
    FieldValue Value(const PackedField& field) const
    {
        return {Text(field), field.Line(), true, field.HoldsTab()};
    }

private:
    static constexpr std::uint32_t kInArena = PackedField::kFlag;

    PackedField PackApart(std::uint32_t nameId, std::string_view text, int line);

    // The checks look up the same few names for every entry, mostly from
    // texts at fixed addresses: the answers are remembered by address and
    // confirmed by content. A name found keeps its folded id; a name not
    // found holds only while no new folded name has come since.
    struct LookupMemo {
        bool valid = false;
        const char* data = nullptr;
        std::string name;
        std::optional<std::uint32_t> folded;
        std::size_t foldedCount = 0; // FoldedCount() when it was looked up
    };
    bool StillHolds(const LookupMemo& memo) const
    {
        return memo.folded.has_value() || memo.foldedCount == FoldedCount();
    }
    mutable std::array<LookupMemo, 64> m_memo;

    std::string_view m_buffer;
    bool m_bufferHoldsTab;
    // Every slice of the buffer fits a field's offset and length as it is.
    bool m_packsSlices;
    std::string m_arena;
    std::vector<std::string> m_names;
    std::vector<std::uint32_t> m_foldedOf;
    std::unordered_map<std::string, std::uint32_t> m_nameIds;
    std::unordered_map<std::string, std::uint32_t> m_foldedIds;
};

} // namespace swift

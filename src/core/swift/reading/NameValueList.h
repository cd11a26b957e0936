#pragma once

#include "FieldStorage.h"
#include "FieldValue.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace swift {

// The places a list entry gives the fields of its file: each name the file's
// lists hold gets a slot when it first appears in one, while slots are left;
// an entry keeps in each slot its field's place, so a check finds a field,
// or its absence, without a search. The last slot stands for every name no
// list holds, and no entry sets it.
struct EntrySlots {
    static constexpr std::uint8_t kCount = 16;
    static constexpr std::uint8_t kNotHeld = kCount - 1;
    static constexpr std::uint8_t kNone = 0xFF; // a name without a slot
    static constexpr std::uint8_t kAbsent = 0;  // in a slot: the entry lacks the field
    static constexpr std::uint8_t kFar = 0xFF;  // in a slot: its place is to be searched
};

// A name resolved once for a parsed message, to be looked up in many of its
// lists: its folded id and its slot. Made by ParsedMessage::Key once the
// message is read.
class FieldKey {
private:
    friend class NameValueList;
    friend class ParsedMessage;
    FieldKey(std::optional<std::uint32_t> folded, std::uint8_t slot)
        : m_folded(folded), m_slot(slot)
    {
    }

    std::optional<std::uint32_t> m_folded;
    std::uint8_t m_slot;
};

// Where the lists of one part find their fields and names; the header part
// also finds each field's place by its folded name, -1 for none.
struct ListSource {
    const FieldStorage* storage;
    const PackedFields* fields;
    const std::vector<std::int32_t>* placeByName; // null for the entries
};

// The fields of the header part or of one list entry, in the order their
// names first appeared; each name once, with its last value. Names are found
// without regard to letter case (Latin and Cyrillic). A view into the
// storage of its ParsedMessage, which builds it.
class NameValueList {
public:
    using Item = std::pair<std::string_view, FieldValue>;

    FieldValue Value(std::string_view name) const;
    // Inline for the usual case of the checks, a list field by its slot.
    FieldValue Value(const FieldKey& key) const
    {
        if (key.m_slot < EntrySlots::kCount) {
            const std::uint8_t place = m_places[key.m_slot];
            if (place == EntrySlots::kAbsent)
                return {};
            if (place != EntrySlots::kFar)
                return m_source->storage->Value(Field(place - 1u));
        }
        return Find(key);
    }
    bool Contains(std::string_view name) const { return Value(name).present; }
    std::size_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    Item At(std::size_t index) const;
    // An id of the spelling of the name at `index`, the same for that
    // spelling in every list of the message.
    std::uint32_t NameIdAt(std::size_t index) const { return Field(index).name; }
    std::string_view NameAt(std::size_t index) const
    {
        return m_source->storage->Name(NameIdAt(index));
    }

    class Iterator {
    public:
        Iterator(const NameValueList& list, std::size_t index) : m_list(list), m_index(index) {}
        Item operator*() const { return m_list.At(m_index); }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

    private:
        const NameValueList& m_list;
        std::size_t m_index;
    };
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, m_count}; }

private:
    friend class ParsedMessage;
    // A field without a slot: the header part's by its place, an entry's by a search.
    FieldValue Find(const FieldKey& key) const;
    // `places`: what every slot holds until a field is set; the header part
    // fills them with kFar, as its fields are found by name.
    NameValueList(const ListSource& source, std::uint32_t first, std::uint8_t places)
        : m_source(&source), m_first(first)
    {
        m_places.fill(places);
    }
    const PackedField& Field(std::size_t index) const
    {
        return (*m_source->fields)[m_first + index];
    }

    const ListSource* m_source;
    std::uint32_t m_first;
    std::uint32_t m_count = 0;
    // By slot: the place of the field in this list, from 1, or kAbsent or kFar.
    std::array<std::uint8_t, EntrySlots::kCount> m_places;
};

} // namespace swift

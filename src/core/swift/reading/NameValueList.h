#pragma once

#include "FieldStorage.h"
#include "FieldValue.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace swift {

// A name resolved once for a parsed message, to be looked up in many of its
// lists: it compares ids, and tries first the place where it was found last,
// since entries repeat the same fields in the same order. Made by
// ParsedMessage::Key once the message is read.
class FieldKey {
private:
    friend class NameValueList;
    friend class ParsedMessage;
    explicit FieldKey(std::optional<std::uint32_t> folded) : m_folded(folded) {}

    std::optional<std::uint32_t> m_folded;
    mutable std::uint32_t m_place = 0;
};

// The fields of the header part or of one list entry, in the order their
// names first appeared; each name once, with its last value. Names are found
// without regard to letter case (Latin and Cyrillic). A view into the
// storage of its ParsedMessage, which builds it.
class NameValueList {
public:
    using Item = std::pair<std::string_view, FieldValue>;

    FieldValue Value(std::string_view name) const;
    // Inline for the usual case of the checks, the name at its place of the
    // list before.
    FieldValue Value(const FieldKey& key) const
    {
        if (key.m_folded && key.m_place < m_count) {
            const PackedField& field = (*m_fields)[m_first + key.m_place];
            if (m_storage->FoldedId(field.name) == *key.m_folded)
                return m_storage->Value(field);
        }
        return Search(key);
    }
    bool Contains(std::string_view name) const { return Value(name).present; }
    std::size_t Size() const { return m_count; }
    bool Empty() const { return m_count == 0; }
    Item At(std::size_t index) const;
    // An id of the spelling of the name at `index`, the same for that
    // spelling in every list of the message.
    std::uint32_t NameIdAt(std::size_t index) const { return (*m_fields)[m_first + index].name; }
    std::string_view NameAt(std::size_t index) const { return m_storage->Name(NameIdAt(index)); }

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
    FieldValue Search(const FieldKey& key) const;
    NameValueList(const FieldStorage& storage, const PackedFields& fields, std::uint32_t first)
        : m_storage(&storage), m_fields(&fields), m_first(first)
    {
    }

    const FieldStorage* m_storage;
    const PackedFields* m_fields;
    std::uint32_t m_first;
    std::uint32_t m_count = 0;
};

} // namespace swift

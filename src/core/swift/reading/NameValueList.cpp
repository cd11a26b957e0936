#include "NameValueList.h"

namespace swift {

FieldValue NameValueList::Value(std::string_view name) const
{
    const auto folded = m_storage->FindFolded(name);
    if (!folded)
        return {};
    for (std::uint32_t i = m_first; i < m_first + m_count; ++i) {
        const PackedField& field = (*m_fields)[i];
        if (m_storage->FoldedId(field.name) == *folded)
            return m_storage->Value(field);
    }
    return {};
}

FieldValue NameValueList::Search(const FieldKey& key) const
{
    if (!key.m_folded)
        return {};
    for (std::uint32_t i = 0; i < m_count; ++i) {
        const PackedField& field = (*m_fields)[m_first + i];
        if (m_storage->FoldedId(field.name) == *key.m_folded) {
            key.m_place = i;
            return m_storage->Value(field);
        }
    }
    return {};
}

NameValueList::Item NameValueList::At(std::size_t index) const
{
    const PackedField& field = (*m_fields)[m_first + index];
    return {m_storage->Name(field.name), m_storage->Value(field)};
}

} // namespace swift

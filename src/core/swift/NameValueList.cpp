/*
 * Reads one entry's fields, the range of m_count fields from m_first in the shared packed list.
 * Names are matched by their case-folded id in the shared storage.
 */
#include "NameValueList.h"

namespace swift {

FieldValue NameValueList::ValueOf(const PackedField& field) const
{
    return {m_storage->Text(field), int(field.line), true};
}

FieldValue NameValueList::Value(std::string_view name) const
{
    // A name the storage never folded cannot match, so the absent value is returned without a
    // scan. Otherwise the first field in the range with that id wins.
    const auto folded = m_storage->FindFolded(name);
    if (!folded)
        return {};
    for (std::uint32_t i = m_first; i < m_first + m_count; ++i) {
        const PackedField& field = (*m_fields)[i];
        if (m_storage->FoldedId(field.name) == *folded)
            return ValueOf(field);
    }
    return {};
}

NameValueList::Item NameValueList::At(std::size_t index) const
{
    // index counts from the entry's first field and must be below m_count.
    const PackedField& field = (*m_fields)[m_first + index];
    return {m_storage->Name(field.name), ValueOf(field)};
}

} // namespace swift

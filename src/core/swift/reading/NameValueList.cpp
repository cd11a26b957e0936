/*
 * Finds the fields of a header part or list entry by name and reads them by index. Names match by
 * folded id. The header part jumps to a field's place through its table, while an entry compares
 * the folded id of each field in turn.
 */
#include "NameValueList.h"

namespace swift {

FieldValue NameValueList::Value(std::string_view name) const
{
    return Find(FieldKey(m_source->storage->FindFolded(name), EntrySlots::kNone));
}

FieldValue NameValueList::Find(const FieldKey& key) const
{
    if (!key.m_folded)
        return {};
    if (const std::vector<std::int32_t>* places = m_source->placeByName) {
        // A folded id past the end of the header table has no header place, so it reads as absent.
        const std::int32_t place = *key.m_folded < places->size() ? (*places)[*key.m_folded] : -1;
        return place < 0 ? FieldValue{} : m_source->storage->Value(Field(std::size_t(place)));
    }
    for (std::uint32_t i = 0; i < m_count; ++i) {
        const PackedField& field = Field(i);
        if (m_source->storage->FoldedId(field.name) == *key.m_folded)
            return m_source->storage->Value(field);
    }
    return {};
}

NameValueList::Item NameValueList::At(std::size_t index) const
{
    const PackedField& field = Field(index);
    return {m_source->storage->Name(field.name), m_source->storage->Value(field)};
}

} // namespace swift

#include "ParsedMessage.h"

#include <algorithm>
#include <cstring>

namespace swift {

namespace {

// Short names compared four bytes at a time, without a library call.
bool SameBytes(const char* bytes, std::string_view text)
{
    std::size_t i = 0;
    for (; i + 4 <= text.size(); i += 4) {
        std::uint32_t a;
        std::uint32_t b;
        std::memcpy(&a, bytes + i, 4);
        std::memcpy(&b, text.data() + i, 4);
        if (a != b)
            return false;
    }
    for (; i < text.size(); ++i)
        if (bytes[i] != text[i])
            return false;
    return true;
}

} // namespace

ParsedMessage::ParsedMessage(std::string_view buffer, bool bufferHoldsTab)
    : m_storage(std::make_unique<Storage>(buffer, bufferHoldsTab)),
      m_header(m_storage->headerSource, 0, EntrySlots::kFar)
{
}

void ParsedMessage::ReserveListFields(std::size_t count)
{
    m_storage->list.reserve(count);
}

void ParsedMessage::StartEntry()
{
    m_entries.push_back(NameValueList(m_storage->listSource,
                                      static_cast<std::uint32_t>(m_storage->list.size()),
                                      EntrySlots::kAbsent));
}

// Grown by half again at least, so that a file's few dozen names cost a
// few allocations, not one per name.
void ParsedMessage::GrowNameTables()
{
    const std::size_t names =
        std::max(m_storage->fields.FoldedCount(), m_storage->headerPlace.size() * 3 / 2 + 32);
    m_storage->headerPlace.resize(names, -1);
    m_storage->entryStamp.resize(names, 0);
    m_storage->entryPlace.resize(names, 0);
    m_storage->listSlot.resize(names, EntrySlots::kNone);
}

FieldKey ParsedMessage::Key(std::string_view name) const
{
    const Storage& s = *m_storage;
    const auto folded = s.fields.FindFolded(name);
    if (folded && *folded < s.listSlot.size() && s.listSlot[*folded] != EntrySlots::kNone)
        return {folded, s.listSlot[*folded]};
    // While slots are left, a name without one has come in no list.
    return {folded, s.slotsGiven < EntrySlots::kNotHeld ? EntrySlots::kNotHeld : EntrySlots::kNone};
}

std::uint32_t ParsedMessage::NameId(std::string_view tag, std::string_view code)
{
    m_name.assign(tag);
    m_name += code;
    return m_storage->fields.NameId(m_name);
}

void ParsedMessage::SetHeaderField(std::string_view tag, std::string_view code,
                                   std::string_view text, int line)
{
    Storage& s = *m_storage;
    const std::uint32_t nameId = NameId(tag, code);
    FitNameTables();
    const std::uint32_t folded = s.fields.FoldedId(nameId);
    if (s.headerPlace[folded] >= 0) {
        PackedField& field = s.header[static_cast<std::size_t>(s.headerPlace[folded])];
        field = s.fields.Pack(field.name, text, line);
        return;
    }
    s.headerPlace[folded] = static_cast<std::int32_t>(s.header.size());
    s.header.push_back(s.fields.Pack(nameId, text, line));
    ++m_header.m_count;
}

// Entries repeat the same fields in the same order: the field at the same
// place in the entry before is tried first.
std::uint32_t ParsedMessage::ListNameId(std::string_view tag, std::string_view code)
{
    Storage& s = *m_storage;
    if (m_entries.size() >= 2) {
        const NameValueList& previous = m_entries[m_entries.size() - 2];
        const std::size_t place = m_entries.back().m_count;
        if (place < previous.m_count) {
            const std::uint32_t nameId = s.list[previous.m_first + place].name;
            const std::string_view name = s.fields.Name(nameId);
            if (name.size() == tag.size() + code.size() && SameBytes(name.data(), tag) &&
                SameBytes(name.data() + tag.size(), code))
                return nameId;
        }
    }
    return NameId(tag, code);
}

std::uint32_t ParsedMessage::SetListField(std::string_view tag, std::string_view code,
                                          std::string_view text, int line)
{
    if (m_entries.empty())
        StartEntry();
    const std::uint32_t nameId = ListNameId(tag, code);
    FitNameTables();
    SetListField(nameId, text, line);
    return nameId;
}

// The name tables fit every name held since SetListField answered its id.
// The usual field, one with a slot that is new to the entry or set again, is
// filed here by its slot; any other goes to SetFieldWithoutPlace.
void ParsedMessage::SetListField(std::uint32_t nameId, std::string_view text, int line)
{
    if (m_entries.empty())
        StartEntry();
    Storage& s = *m_storage;
    const std::uint32_t folded = s.fields.FoldedId(nameId);
    const std::uint8_t slot =
        s.listSlot[folded] != EntrySlots::kNone ? s.listSlot[folded] : GiveSlot(folded);
    NameValueList& entry = m_entries.back();
    if (slot != EntrySlots::kNone) {
        const std::uint8_t place = entry.m_places[slot];
        if (place == EntrySlots::kAbsent && entry.m_count < EntrySlots::kFar - 1u) {
            s.list.push_back(s.fields.Pack(nameId, text, line));
            entry.m_places[slot] = static_cast<std::uint8_t>(++entry.m_count);
            return;
        }
        if (place != EntrySlots::kAbsent && place != EntrySlots::kFar) {
            PackedField& field = s.list[entry.m_first + place - 1u];
            field = s.fields.Pack(field.name, text, line);
            return;
        }
    }
    SetFieldWithoutPlace(nameId, folded, slot, text, line);
}

// A name gets a slot when it first comes in a list, while slots are left.
std::uint8_t ParsedMessage::GiveSlot(std::uint32_t folded)
{
    Storage& s = *m_storage;
    if (s.slotsGiven < EntrySlots::kNotHeld)
        s.listSlot[folded] = s.slotsGiven++;
    return s.listSlot[folded];
}

// A field whose name has no slot, or whose place in the entry is beyond a
// slot's reach: found by the entry that set it last.
void ParsedMessage::SetFieldWithoutPlace(std::uint32_t nameId, std::uint32_t folded,
                                         std::uint8_t slot, std::string_view text, int line)
{
    Storage& s = *m_storage;
    NameValueList& entry = m_entries.back();
    const auto entryNo = static_cast<std::uint32_t>(m_entries.size()); // entries count from 1 here
    if (s.entryStamp[folded] == entryNo) {
        PackedField& field = s.list[s.entryPlace[folded]];
        field = s.fields.Pack(field.name, text, line);
        return;
    }
    const auto place = static_cast<std::uint32_t>(s.list.size());
    s.list.push_back(s.fields.Pack(nameId, text, line));
    s.entryStamp[folded] = entryNo;
    s.entryPlace[folded] = place;
    if (slot != EntrySlots::kNone)
        entry.m_places[slot] = EntrySlots::kFar;
    ++entry.m_count;
}

} // namespace swift

#pragma once

#include "FieldStorage.h"
#include "NameValueList.h"

#include <memory>
#include <string_view>
#include <vector>

namespace swift {

// The fields of a payment file as the structure reading files them: the
// header part, and one list per list entry in file order, with texts in the
// file's own bytes. Texts that are slices of `buffer` refer to it, so the
// buffer must outlive the message.
class ParsedMessage {
public:
    // `bufferHoldsTab` false: the buffer is known to hold no TAB.
    explicit ParsedMessage(std::string_view buffer = {}, bool bufferHoldsTab = true);
    ParsedMessage(ParsedMessage&&) noexcept = default;
    ParsedMessage& operator=(ParsedMessage&&) noexcept = default;

    // Room for this many list fields, so that a large file is not copied while it grows.
    void ReserveListFields(std::size_t count);
    // Opens the next list entry; later list fields belong to it.
    void StartEntry();
    // Sets a field of the header part or of the last entry, named by its tag
    // and subfield code: a name already there keeps its place and takes the
    // new value. A list field answers the id of its name's spelling.
    void SetHeaderField(std::string_view tag, std::string_view code, std::string_view text,
                        int line);
    std::uint32_t SetListField(std::string_view tag, std::string_view code, std::string_view text,
                               int line);
    // The same for a name this message already holds, by the id SetListField answered.
    void SetListField(std::uint32_t nameId, std::string_view text, int line);
    void SetHeaderField(std::string_view name, std::string_view text, int line)
    {
        SetHeaderField(name, {}, text, line);
    }
    void SetListField(std::string_view name, std::string_view text, int line)
    {
        SetListField(name, {}, text, line);
    }
    // False when the buffer is known to hold no TAB.
    bool MayHoldTab() const { return m_storage->fields.BufferMayHoldTab(); }

    const NameValueList& Header() const { return m_header; }
    // A key for looking `name` up in every list; a name the message does not
    // hold gives a key that finds nothing. For a message read to its end: a
    // key takes the name's slot as it is when the key is made.
    FieldKey Key(std::string_view name) const;
    using EntryLists = std::vector<NameValueList, LargeAllocator<NameValueList>>;
    const EntryLists& Entries() const { return m_entries; }

private:
    struct Storage {
        Storage(std::string_view buffer, bool bufferHoldsTab) : fields(buffer, bufferHoldsTab) {}
        FieldStorage fields;
        PackedFields header;
        PackedFields list;
        std::vector<std::int32_t> headerPlace; // by folded name: place in `header`, or -1
        // By folded name without a slot, or beyond a slot's reach: the entry
        // that last set it, and its place in `list`.
        std::vector<std::uint32_t> entryStamp;
        std::vector<std::uint32_t> entryPlace;
        std::vector<std::uint8_t> listSlot; // by folded name: its slot in an entry, or kNone
        std::uint8_t slotsGiven = 0;
        ListSource headerSource{&fields, &header, &headerPlace};
        ListSource listSource{&fields, &list, nullptr};
    };

    // Grows the per-name tables to every folded name known.
    void FitNameTables()
    {
        if (m_storage->headerPlace.size() < m_storage->fields.FoldedCount())
            GrowNameTables();
    }
    void GrowNameTables();
    std::uint32_t NameId(std::string_view tag, std::string_view code);
    std::uint32_t ListNameId(std::string_view tag, std::string_view code);
    std::uint8_t GiveSlot(std::uint32_t folded);
    void SetFieldWithoutPlace(std::uint32_t nameId, std::uint32_t folded, std::uint8_t slot,
                              std::string_view text, int line);

    std::unique_ptr<Storage> m_storage;
    std::string m_name; // room to join a tag and a code
    NameValueList m_header;
    EntryLists m_entries;
};

} // namespace swift

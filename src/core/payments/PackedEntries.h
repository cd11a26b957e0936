#pragma once

#include "PaymentRecord.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace payments {

// The entries of one file as the index keeps them: a single blob, each
// entry its number and seven texts, every one a varint length and bytes.
class EntryPacker {
public:
    void Reserve(std::size_t bytes) { m_packed.reserve(bytes); }
    // An entry is its number followed by its seven texts in the order of
    // IndexedEntry: IIN, surname, name, patronymic, birth date, amount, period.
    void AddNumber(int number);
    void AddText(std::string_view text);
    // Several texts at once, the string grown once for all of them.
    void AddTexts(std::span<const std::string_view> texts);
    std::string Take() { return std::move(m_packed); }

private:
    void AddVarint(std::uint64_t value);

    std::string m_packed;
};

std::string PackEntries(const std::vector<IndexedEntry>& entries);

// A file as the index takes it: its record without entries, and its entries packed.
struct PackedFile {
    IndexedFile head;
    std::string entries;
};

PackedFile Packed(const IndexedFile& file);

// An entry of a packed blob, its texts pointing into the blob.
struct EntryView {
    int number = 0;
    std::string_view iin, surname, name, patronymic, birthDate, amount, period;

    IndexedEntry ToEntry() const;
};

// Goes through varint-sized texts one by one without copying.
class PackedTextReader {
public:
    explicit PackedTextReader(std::string_view packed) : m_rest(packed) {}
    bool NextNumber(std::uint64_t& number);
    // False at the end, and for good once a size runs past the bytes left.
    bool NextText(std::string_view& text);

private:
    std::string_view m_rest;
};

// Goes through a packed blob entry by entry without copying; a damaged
// blob ends early.
class PackedEntryReader {
public:
    explicit PackedEntryReader(std::string_view packed) : m_texts(packed) {}
    bool Next(EntryView& entry);

private:
    PackedTextReader m_texts;
};

} // namespace payments

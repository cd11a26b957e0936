#pragma once

#include "PaymentRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace payments {

// The entries of one file as the index keeps them: a single blob, each
// entry its number and seven texts, every one a varint length and bytes.
std::string PackEntries(const std::vector<IndexedEntry>& entries);

// An entry of a packed blob, its texts pointing into the blob.
struct EntryView {
    int number = 0;
    std::string_view iin, surname, name, patronymic, birthDate, amount, period;

    IndexedEntry ToEntry() const;
};

// Goes through a packed blob entry by entry without copying; a damaged
// blob ends early.
class PackedEntryReader {
public:
    explicit PackedEntryReader(std::string_view packed) : m_rest(packed) {}
    bool Next(EntryView& entry);

private:
    bool ReadNumber(std::uint64_t& number);
    bool ReadText(std::string_view& text);

    std::string_view m_rest;
};

} // namespace payments

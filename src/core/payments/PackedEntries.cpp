/*
 * Packs the entries of a payment file into one string and reads them back without copying. Every
 * number and every text length is a base-128 varint, low seven bits first, with the top bit of a
 * byte set while more bytes follow; an entry is its number followed by seven length-prefixed
 * texts. EntryPacker appends to one growing string that Take moves out. PackedEntryReader walks a
 * blob through PackedTextReader, whose views point into that blob, so the blob must outlive every
 * EntryView filled from it.
 */
#include "PackedEntries.h"

#include <cstring>

namespace payments {
namespace {

// A 64-bit value at seven bits per byte needs at most ceil(64 / 7) = 10 bytes.
constexpr std::size_t kLongestVarint = 10;

// Writes `value` as a varint at `out`; the end of what was written.
char* PutVarint(std::uint64_t value, char* out)
{
    // Example: 300 gives 0x80 | 0x2C = 0xAC first, then 300 >> 7 = 2 is below 0x80 and is written
    // plainly, so the bytes are AC 02.
    for (; value >= 0x80; value >>= 7)
        *out++ = static_cast<char>(0x80 | (value & 0x7F));
    *out++ = static_cast<char>(value);
    return out;
}

} // namespace

// Example: -1 is written as 0xFFFFFFFF in five bytes; PackedEntryReader::Next casts it back
// through uint32 to -1.
void EntryPacker::AddNumber(int number)
{
    // Stored as unsigned: a negative number wraps around.
    AddVarint(static_cast<std::uint32_t>(number));
}

void EntryPacker::AddText(std::string_view text)
{
    AddVarint(text.size());
    m_packed += text;
}

void EntryPacker::AddTexts(std::span<const std::string_view> texts)
{
    // Room for the worst case, ten length bytes per text, so the copies below never run past the
    // string's end.
    std::size_t room = 0;
    for (const std::string_view text : texts)
        room += kLongestVarint + text.size();
    const std::size_t start = m_packed.size();
    m_packed.resize(start + room);
    char* out = m_packed.data() + start;
    for (const std::string_view text : texts) {
        out = PutVarint(text.size(), out);
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    }
    // Cuts the unused part of the worst-case room, leaving only the bytes written.
    m_packed.resize(std::size_t(out - m_packed.data()));
}

void EntryPacker::AddVarint(std::uint64_t value)
{
    // The varint is built on the stack and appended up to the end PutVarint returns.
    char bytes[kLongestVarint];
    m_packed.append(bytes, PutVarint(value, bytes));
}

std::string PackEntries(const std::vector<IndexedEntry>& entries)
{
    EntryPacker packer;
    std::size_t size = 0;
    // Only an estimate for Reserve: 16 bytes per entry for the number and seven lengths; AddText
    // still grows the string when long texts need more.
    for (const IndexedEntry& e : entries)
        size += 16 + e.iin.size() + e.surname.size() + e.name.size() + e.patronymic.size() +
                e.birthDate.size() + e.amount.size() + e.period.size();
    packer.Reserve(size);
    for (const IndexedEntry& e : entries) {
        packer.AddNumber(e.number);
        for (const std::string* text :
             {&e.iin, &e.surname, &e.name, &e.patronymic, &e.birthDate, &e.amount, &e.period})
            packer.AddText(*text);
    }
    return packer.Take();
}

PackedFile Packed(const IndexedFile& file)
{
    // The whole record is copied, then its entries are cleared, so only the packed blob carries
    // them.
    PackedFile packed{file, PackEntries(file.entries)};
    packed.head.entries.clear();
    return packed;
}

IndexedEntry EntryView::ToEntry() const
{
    return {number,
            std::string(iin),
            std::string(surname),
            std::string(name),
            std::string(patronymic),
            std::string(birthDate),
            std::string(amount),
            std::string(period)};
}

bool PackedEntryReader::Next(EntryView& entry)
{
    std::uint64_t number = 0;
    if (!m_texts.NextNumber(number))
        return false;
    // Undoes AddNumber's wrap: 0xFFFFFFFF becomes -1 again.
    entry.number = static_cast<int>(static_cast<std::uint32_t>(number));
    for (std::string_view* text : {&entry.iin, &entry.surname, &entry.name, &entry.patronymic,
                                   &entry.birthDate, &entry.amount, &entry.period})
        if (!m_texts.NextText(*text))
            return false;
    return true;
}

bool PackedTextReader::NextNumber(std::uint64_t& number)
{
    number = 0;
    // The shift stops at 63, ten bytes at most; a varint that runs longer or ends with the bytes
    // clears m_rest, so every later call fails as well.
    for (int shift = 0; shift < 64 && !m_rest.empty(); shift += 7) {
        const auto byte = static_cast<unsigned char>(m_rest.front());
        m_rest.remove_prefix(1);
        number |= std::uint64_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return true;
    }
    m_rest = {};
    return false;
}

bool PackedTextReader::NextText(std::string_view& text)
{
    std::uint64_t size = 0;
    // The size is checked against the bytes left before substr, so a damaged length can never
    // reach past the blob.
    if (!NextNumber(size) || size > m_rest.size()) {
        m_rest = {};
        return false;
    }
    text = m_rest.substr(0, size);
    m_rest.remove_prefix(size);
    return true;
}

} // namespace payments

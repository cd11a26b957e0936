#include "PackedEntries.h"

namespace payments {
namespace {

void AppendNumber(std::string& out, std::uint64_t number)
{
    while (number >= 0x80) {
        out += static_cast<char>(0x80 | (number & 0x7F));
        number >>= 7;
    }
    out += static_cast<char>(number);
}

void AppendText(std::string& out, std::string_view text)
{
    AppendNumber(out, text.size());
    out += text;
}

// Entry numbers are stored as unsigned: a negative one wraps around.
std::uint64_t Stored(int number)
{
    return static_cast<std::uint32_t>(number);
}

} // namespace

std::string PackEntries(const std::vector<IndexedEntry>& entries)
{
    std::size_t size = 0;
    for (const IndexedEntry& e : entries)
        size += 16 + e.iin.size() + e.surname.size() + e.name.size() + e.patronymic.size() +
                e.birthDate.size() + e.amount.size() + e.period.size();
    std::string out;
    out.reserve(size);
    for (const IndexedEntry& e : entries) {
        AppendNumber(out, Stored(e.number));
        for (const std::string* text :
             {&e.iin, &e.surname, &e.name, &e.patronymic, &e.birthDate, &e.amount, &e.period})
            AppendText(out, *text);
    }
    return out;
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
    if (m_rest.empty() || !ReadNumber(number))
        return false;
    entry.number = static_cast<int>(static_cast<std::uint32_t>(number));
    for (std::string_view* text : {&entry.iin, &entry.surname, &entry.name, &entry.patronymic,
                                   &entry.birthDate, &entry.amount, &entry.period})
        if (!ReadText(*text)) {
            m_rest = {};
            return false;
        }
    return true;
}

bool PackedEntryReader::ReadNumber(std::uint64_t& number)
{
    number = 0;
    for (int shift = 0; shift < 64 && !m_rest.empty(); shift += 7) {
        const auto byte = static_cast<unsigned char>(m_rest.front());
        m_rest.remove_prefix(1);
        number |= std::uint64_t(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

bool PackedEntryReader::ReadText(std::string_view& text)
{
    std::uint64_t size = 0;
    if (!ReadNumber(size) || size > m_rest.size())
        return false;
    text = m_rest.substr(0, size);
    m_rest.remove_prefix(size);
    return true;
}

} // namespace payments

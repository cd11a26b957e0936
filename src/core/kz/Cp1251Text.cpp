/*
 * Converts between UTF-8 and the single-byte code pages 1251, KZ-1048 and 866. Encoding uses
 * reverse tables of 65536 bytes, indexed by BMP code point and built by inverting the
 * byte-to-Unicode functions. Decoding uses per-byte tables of ready UTF-8 sequences. Every table
 * is heap-allocated once, inside a function-local static, on first use. NextCodePoint is the
 * shared UTF-8 reader.
 */
#include "Cp1251Text.h"

#include "CodePages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

namespace kz {
namespace {

using ReverseTable = std::array<char, 0x10000>;

// The byte of every character of a single-byte code page; '?' for the rest.
std::unique_ptr<ReverseTable> Reverse(char16_t (*toUnicode)(unsigned char))
{
    // Heap-allocated because the table is 64 KiB; each byte writes its character's slot, so a
    // later byte wins when two bytes give the same character.
    auto reverse = std::make_unique<ReverseTable>();
    reverse->fill('?');
    for (unsigned b = 0; b < 256; ++b)
        (*reverse)[toUnicode(static_cast<unsigned char>(b))] = static_cast<char>(b);
    return reverse;
}

const ReverseTable& UnicodeToAnsiTable()
{
    static const auto table = Reverse(AnsiToUnicode);
    return *table;
}

// 1251, and the Kazakh letters on the bytes KZ-1048 gives them.
const ReverseTable& UnicodeToKz1048Table()
{
    // Three passes: 1251, then every KZ-1048 byte, then 1251 again. A character that 1251 has
    // keeps its 1251 byte even where KZ-1048 puts a Kazakh letter on that byte. Only characters
    // absent from 1251 take a KZ-1048 byte.
    static const auto table = [] {
        auto reverse = Reverse(AnsiToUnicode);
        for (unsigned b = 0; b < 256; ++b)
            (*reverse)[Kz1048ToUnicode(static_cast<unsigned char>(b))] = static_cast<char>(b);
        for (unsigned b = 0; b < 256; ++b)
            (*reverse)[AnsiToUnicode(static_cast<unsigned char>(b))] = static_cast<char>(b);
        return reverse;
    }();
    return *table;
}

void AppendUtf8(std::string& out, char16_t cp)
{
    // Handles the BMP only: one byte below 0x80, two below 0x800, three otherwise.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The UTF-8 bytes of each byte of a single-byte code page.
struct Utf8Table {
    // Three bytes is the most a BMP character takes; sizes records how many of them are used.
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<unsigned char, 256> sizes{};
};

std::unique_ptr<Utf8Table> MakeUtf8Table(const std::function<char16_t(unsigned char)>& toUnicode)
{
    auto table = std::make_unique<Utf8Table>();
    for (unsigned b = 0; b < 256; ++b) {
        std::string utf8;
        AppendUtf8(utf8, toUnicode(static_cast<unsigned char>(b)));
        std::copy(utf8.begin(), utf8.end(), table->bytes[b].begin());
        table->sizes[b] = static_cast<unsigned char>(utf8.size());
    }
    return table;
}

void AppendDecoded(std::string_view bytes, const Utf8Table& table, std::string& out)
{
    const std::size_t start = out.size();
    // Reserves the worst case of three bytes per input byte. Each step copies all three table
    // bytes but advances only by the used size. The surplus is overwritten by the next character
    // or cut off by the final resize. The last copy still fits because at most 3(n-1) bytes come
    // before it.
    out.resize(start + bytes.size() * 3);
    char* next = out.data() + start;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        std::memcpy(next, table.bytes[byte].data(), 3);
        next += table.sizes[byte];
    }
    out.resize(std::size_t(next - out.data()));
}

const Utf8Table& Kz1048Utf8()
{
    static const auto table = MakeUtf8Table(Kz1048ToUnicode);
    return *table;
}

const Utf8Table& OemUtf8()
{
    // Each 866 byte goes through its 1251 look-alike to reach Unicode, so bytes that became '?'
    // decode as '?'.
    static const auto table = MakeUtf8Table([](unsigned char byte) {
        return AnsiToUnicode(static_cast<unsigned char>(OemToAnsi(std::string(1, char(byte)))[0]));
    });
    return *table;
}

std::string SingleByte(std::string_view utf8, const ReverseTable& table)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = NextCodePoint(utf8, pos);
        // Code points beyond the BMP have no slot in the table and become '?'.
        out += cp < 0x10000 ? table[cp] : '?';
    }
    return out;
}

} // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos)
{
    // Requires pos < text.size().
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    // The lead byte tells how many continuation bytes follow; a stray continuation byte
    // (0x80..0xBF) gives -1.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    // On a bad lead or a truncated sequence, pos has moved past the lead only, so the next call
    // resumes at the following byte.
    if (extra < 0 || pos + static_cast<size_t>(extra) > text.size())
        return 0xFFFD;
    // Keeps the lead's payload bits: 5, 4 or 3 of them for 1, 2 or 3 extra bytes. Example: D3 98
    // gives 0x13 << 6 | 0x18 = U+04D8.
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[pos]);
        // A byte that is not a continuation byte ends the sequence as U+FFFD and is not consumed,
        // so it is read again as a lead.
        if ((next & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (next & 0x3F);
        ++pos;
    }
    return cp;
}

char Kz1048Byte(char32_t character)
{
    return character < 0x10000 ? UnicodeToKz1048Table()[character] : '?';
}

std::string Cp1251(std::string_view utf8)
{
    return SingleByte(utf8, UnicodeToAnsiTable());
}

std::string Kz1048(std::string_view utf8)
{
    return SingleByte(utf8, UnicodeToKz1048Table());
}

std::string Utf8FromCp1251(std::string_view cp1251)
{
    std::string out;
    // Twice the size covers bytes that become two-byte sequences; a three-byte one grows the
    // string as needed.
    out.reserve(cp1251.size() * 2);
    for (const char c : cp1251) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c; // the ASCII half is the same in both
        else
            AppendUtf8(out, AnsiToUnicode(byte));
    }
    return out;
}

std::string Utf8FromKz1048(std::string_view kz1048)
{
    std::string out;
    AppendUtf8FromKz1048(kz1048, out);
    return out;
}

std::string Utf8FromOem(std::string_view oem)
{
    std::string out;
    AppendUtf8FromOem(oem, out);
    return out;
}

void AppendUtf8FromKz1048(std::string_view kz1048, std::string& out)
{
    AppendDecoded(kz1048, Kz1048Utf8(), out);
}

void AppendUtf8FromOem(std::string_view oem, std::string& out)
{
    AppendDecoded(oem, OemUtf8(), out);
}

// Counts lead bytes and ASCII bytes, so a malformed sequence can count differently from how
// NextCodePoint splits it.
std::size_t Utf8CharacterCount(std::string_view utf8)
{
    // Every byte but a continuation byte starts a character.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

} // namespace kz

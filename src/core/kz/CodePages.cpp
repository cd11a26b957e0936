/*
 * Converts single bytes between code page 866, Windows-1251, KZ-1048 and UTF-16 through 256-entry
 * lookup tables. Each table is filled on first use by running every byte through iconv alone, then
 * kept in a function-local static. The KZ-1048 table is the 1251 one with sixteen entries
 * overwritten. The public functions only index these tables, so every output has exactly as many
 * characters as its input.
 */
#include "CodePages.h"

#include <array>
#include <iconv.h>
#include <stdexcept>

namespace kz {
namespace {

struct KazakhLetter {
    unsigned char byte;
    char16_t letter;
};

// The sixteen positions on which KZ-1048 differs from Windows-1251.
constexpr std::array<KazakhLetter, 16> kKazakhLetters{{
    {0x8D, u'\u049A'},
    {0x8E, u'\u04BA'},
    {0x9D, u'\u049B'},
    {0x9E, u'\u04BB'},
    {0xA1, u'\u04B0'},
    {0xA2, u'\u04B1'},
    {0xA3, u'\u04D8'},
    {0xA5, u'\u04E8'},
    {0xAA, u'\u0492'},
    {0xAF, u'\u04AE'},
    {0xB4, u'\u04E9'},
    {0xBA, u'\u0493'},
    {0xBC, u'\u04D9'},
    {0xBD, u'\u04A2'},
    {0xBE, u'\u04A3'},
    {0xBF, u'\u04AF'},
}};

class Converter {
public:
    // Throws std::runtime_error when iconv cannot open the pair, so a table is never built from a
    // failed descriptor.
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == iconv_t(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts one byte; returns the number of output bytes, 0 on failure.
    size_t Convert(unsigned char byte, char* out, size_t outSize)
    {
        // Resets the conversion state, so each byte converts as if it stood alone.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char in = static_cast<char>(byte);
        char* inPtr = &in;
        size_t inLeft = 1;
        char* outPtr = out;
        size_t outLeft = outSize;
        // Fails when iconv reports an error or leaves the byte unconsumed; otherwise the count is
        // the output room used up.
        if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            inLeft != 0)
            return 0;
        return outSize - outLeft;
    }

private:
    iconv_t m_cd;
};

// One byte to one byte; anything that does not come out as a single byte is '?'.
std::array<char, 256> SingleByteTable(const char* to, const char* from)
{
    Converter converter(to, from);
    std::array<char, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        char out[8];
        table[b] =
            converter.Convert(static_cast<unsigned char>(b), out, sizeof out) == 1 ? out[0] : '?';
    }
    return table;
}

std::array<char16_t, 256> UnicodeTable()
{
    Converter converter("UTF-16LE", "CP1251");
    std::array<char16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        char out[8];
        const size_t n = converter.Convert(static_cast<unsigned char>(b), out, sizeof out);
        // UTF-16LE puts the low byte first; a byte that does not give exactly two bytes keeps its
        // own value as its code point.
        table[b] = n == 2 ? static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                                  static_cast<unsigned char>(out[1]) << 8)
                          : static_cast<char16_t>(b);
    }
    return table;
}

const std::array<char, 256>& OemToAnsiTable()
{
    // The //TRANSLIT suffix asks iconv for a look-alike where the target has no exact character.
    static const auto table = SingleByteTable("CP1251//TRANSLIT", "CP866");
    return table;
}

const std::array<char, 256>& AnsiToOemTable()
{
    static const auto table = SingleByteTable("CP866//TRANSLIT", "CP1251");
    return table;
}

const std::array<char16_t, 256>& AnsiToUnicodeTable()
{
    static const auto table = UnicodeTable();
    return table;
}

const std::array<char16_t, 256>& Kz1048Table()
{
    // Works on a copy of the 1251 table, so the two statics stay independent of each other.
    static const auto table = [] {
        auto kz1048 = AnsiToUnicodeTable();
        for (const auto& pair : kKazakhLetters)
            kz1048[pair.byte] = pair.letter;
        return kz1048;
    }();
    return table;
}

std::string MapBytes(std::string_view text, const std::array<char, 256>& table)
{
    // The output is sized to the input up front, one byte for each byte.
    std::string out(text.size(), '\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = table[static_cast<unsigned char>(text[i])];
    return out;
}

} // namespace

std::string OemToAnsi(std::string_view oem)
{
    return MapBytes(oem, OemToAnsiTable());
}

std::string AnsiToOem(std::string_view ansi)
{
    return MapBytes(ansi, AnsiToOemTable());
}

std::string OemTextToAnsi(std::string_view text, bool convert)
{
    bool onlyBlanks = true;
    // Every byte up to and including ' ', control bytes too, counts as blank; an empty text is
    // also all blanks and gives "".
    for (const char c : text)
        onlyBlanks = onlyBlanks && static_cast<unsigned char>(c) <= ' ';
    if (onlyBlanks)
        return {};
    return convert ? OemToAnsi(text) : std::string(text);
}

char16_t AnsiToUnicode(unsigned char ansi)
{
    return AnsiToUnicodeTable()[ansi];
}

char16_t Kz1048ToUnicode(unsigned char byte)
{
    return Kz1048Table()[byte];
}

std::u16string Kz1048ToWide(std::string_view text)
{
    const auto& table = Kz1048Table();
    std::u16string out(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        out[i] = table[static_cast<unsigned char>(text[i])];
    return out;
}

} // namespace kz

/*
 * Upper-cases Windows-1251 bytes and UTF-8 text, touching only Latin and Cyrillic letters. A
 * 256-entry table built at compile time serves both byte overloads. The UTF-8 path decodes each
 * two-byte sequence of the Cyrillic block and folds it through UpperCyrillic. It writes the result
 * back over the same two bytes, so the text keeps its length.
 */
#include "CaseFold.h"

#include <array>

namespace kz {
namespace {

// Starts from the identity, so every byte not listed below maps to itself; the ASCII letters and
// а..я then move down by 0x20, to A..Z and А..Я.
constexpr std::array<unsigned char, 256> BuildUpperTable()
{
    std::array<unsigned char, 256> upper{};
    for (unsigned b = 0; b < 256; ++b)
        upper[b] = static_cast<unsigned char>(b);
    for (unsigned b = 'a'; b <= 'z'; ++b)
        upper[b] = static_cast<unsigned char>(b - 0x20);
    for (unsigned b = 0xE0; b <= 0xFF; ++b) // а..я
        upper[b] = static_cast<unsigned char>(b - 0x20);
    // The other Cyrillic letters of 1251 pair up irregularly.
    constexpr std::array<std::array<unsigned char, 2>, 15> pairs{{
        {0x90, 0x80},
        {0x83, 0x81},
        {0x9A, 0x8A},
        {0x9C, 0x8C},
        {0x9D, 0x8D},
        {0x9E, 0x8E},
        {0x9F, 0x8F},
        {0xA2, 0xA1},
        {0xBC, 0xA3},
        {0xB4, 0xA5},
        {0xB8, 0xA8},
        {0xBA, 0xAA},
        {0xBF, 0xAF},
        {0xB3, 0xB2},
        {0xBE, 0xBD},
    }};
    // Each remaining lowercase byte is pointed at its capital one by one; none of these entries
    // falls in the regular ranges above.
    for (const auto& pair : pairs)
        upper[pair[0]] = pair[1];
    return upper;
}

constexpr auto kUpper = BuildUpperTable();

// The upper case of a Cyrillic letter U+0400..U+04FF; in the extended block
// (Kazakh letters among them) a pair is an even capital and the odd letter after it.
char16_t UpperCyrillic(char16_t letter)
{
    // Basic lowercase U+0430..U+044F sits 0x20 above its capitals, and U+0450..U+045F sits 0x50
    // above U+0400..U+040F.
    if (letter >= 0x0430 && letter <= 0x044F)
        return letter - 0x20;
    if (letter >= 0x0450 && letter <= 0x045F)
        return letter - 0x50;
    // In these ranges a lowercase letter has an odd code, so U+04D9 becomes U+04D8 and U+0493
    // becomes U+0492, while an even code, already a capital, stays; codes outside every listed
    // range come back unchanged.
    const bool paired = (letter >= 0x0460 && letter <= 0x0481) ||
                        (letter >= 0x048A && letter <= 0x04BF) ||
                        (letter >= 0x04D0 && letter <= 0x04FF);
    return paired && (letter & 1) ? letter - 1 : letter;
}

} // namespace

unsigned char UpperCp1251(unsigned char c)
{
    return kUpper[c];
}

std::string UpperCp1251(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
    return out;
}

char32_t UpperLetter(char32_t letter)
{
    if (letter >= 'a' && letter <= 'z')
        return letter - 0x20;
    return letter >= 0x0400 && letter <= 0x04FF ? UpperCyrillic(char16_t(letter)) : letter;
}

std::string UpperUtf8(std::string_view utf8)
{
    std::string out(utf8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto lead = static_cast<unsigned char>(out[i]);
        // ASCII letters fold in place; any other single byte, and any lead byte outside D0..D3,
        // passes through untouched.
        if (lead >= 'a' && lead <= 'z') {
            out[i] = static_cast<char>(lead - 0x20);
        } else if ((lead == 0xD0 || lead == 0xD1 || lead == 0xD2 || lead == 0xD3) &&
                   i + 1 < out.size()) {
            // Two bytes 110x xxxx 10yy yyyy hold U+0400..U+04FF here.
            const auto next = static_cast<unsigned char>(out[i + 1]);
            // A lead byte not followed by a continuation byte is left alone, and the loop moves on
            // to the next byte.
            if ((next & 0xC0) != 0x80)
                continue;
            // Example: "я" is D1 8F, which decodes to U+044F, folds to U+042F and is written back
            // as D0 AF; the capital of a letter in U+0400..U+04FF stays in that block, so it
            // always fits the same two bytes.
            const char16_t upper = UpperCyrillic(char16_t(((lead & 0x1F) << 6) | (next & 0x3F)));
            out[i] = static_cast<char>(0xC0 | (upper >> 6));
            out[i + 1] = static_cast<char>(0x80 | (upper & 0x3F));
            // Skips the continuation byte just written.
            ++i;
        }
    }
    return out;
}

} // namespace kz

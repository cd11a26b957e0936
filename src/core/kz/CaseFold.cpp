#include "CaseFold.h"

#include <array>

namespace kz {
namespace {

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
    for (const auto& pair : pairs)
        upper[pair[0]] = pair[1];
    return upper;
}

constexpr auto kUpper = BuildUpperTable();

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

} // namespace kz

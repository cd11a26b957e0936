#include "CodePageDetection.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace swift {

namespace {

constexpr std::array<unsigned char, 34> kDosMarkers = {
    0x80, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8F,
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B,
    0x9C, 0x9F, 0xA0, 0xA4, 0xA6, 0xA7, 0xA9, 0xAC, 0xAD, 0xAE};

constexpr std::array<bool, 256> MarkerSet()
{
    std::array<bool, 256> set{};
    for (const unsigned char b : kDosMarkers)
        set[b] = true;
    return set;
}

} // namespace

ByteOrderMark FindByteOrderMark(std::string_view content)
{
    if (content.starts_with("\xFF\xFE"))
        return ByteOrderMark::Utf16Le;
    if (content.starts_with("\xEF\xBB"))
        return ByteOrderMark::Utf8;
    return ByteOrderMark::None;
}

namespace {

// Bytes 80..AF, where every marker lies, have the top bits 10 and not 11 below:
// eight bytes are tested at once, and only a word holding such a byte is
// looked at byte by byte.
bool MayHoldMarker(std::uint64_t word)
{
    constexpr std::uint64_t kTopBits = 0x8080808080808080ull;
    const std::uint64_t bit7 = word;
    const std::uint64_t bit6 = word << 1;
    const std::uint64_t bits5and4 = (word << 2) & (word << 3);
    return (bit7 & ~bit6 & ~bits5and4 & kTopBits) != 0;
}

} // namespace

bool HasDosMarkerBytes(std::string_view content)
{
    static constexpr std::array<bool, 256> markers = MarkerSet();
    auto holdsMarker = [](std::string_view bytes) {
        for (const char c : bytes)
            if (markers[static_cast<unsigned char>(c)])
                return true;
        return false;
    };
    size_t pos = 0;
    for (; pos + 8 <= content.size(); pos += 8) {
        std::uint64_t word;
        std::memcpy(&word, content.data() + pos, sizeof word);
        if (MayHoldMarker(word) && holdsMarker(content.substr(pos, 8)))
            return true;
    }
    return holdsMarker(content.substr(pos));
}

} // namespace swift

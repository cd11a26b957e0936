/*
 * Recognises file starts with refused Unicode marks and tests single bytes against a fixed set of
 * DOS marker bytes.
 */
#include "CodePageDetection.h"

#include <array>

namespace swift {

namespace {

constexpr std::array<unsigned char, 34> kDosMarkers = {
    0x80, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8F,
    0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B,
    0x9C, 0x9F, 0xA0, 0xA4, 0xA6, 0xA7, 0xA9, 0xAC, 0xAD, 0xAE};

// Built at compile time into a 256-entry table, so IsDosMarker is a single indexed read for any
// byte.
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
    // A content shorter than two bytes has neither mark and gives None.
    if (content.starts_with("\xFF\xFE"))
        return ByteOrderMark::Utf16Le;
    if (content.starts_with("\xEF\xBB"))
        return ByteOrderMark::Utf8;
    return ByteOrderMark::None;
}

bool IsDosMarker(unsigned char byte)
{
    static constexpr std::array<bool, 256> markers = MarkerSet();
    return markers[byte];
}

} // namespace swift

/*
 * Hashes text byte by byte with ElfHash; ControlSumOf hashes one whole text and returns its 28-bit
 * value.
 */
#include "ControlSum.h"

namespace swift {

void ElfHash::Add(std::string_view bytes)
{
    for (const char c : bytes)
        AddByte(static_cast<unsigned char>(c));
}

std::uint32_t ControlSumOf(std::string_view text)
{
    ElfHash hash;
    hash.Add(text);
    return hash.Value();
}

} // namespace swift

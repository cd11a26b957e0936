#include "ControlSum.h"

namespace swift {

void ElfHash::Add(std::string_view bytes)
{
    std::uint32_t h = m_hash;
    for (const char c : bytes) {
        h = (h << 4) + static_cast<unsigned char>(c);
        const std::uint32_t g = h & 0xF0000000u;
        h ^= g >> 24;
    }
    m_hash = h;
}

std::uint32_t ControlSumOf(std::string_view text)
{
    ElfHash hash;
    hash.Add(text);
    return hash.Value();
}

} // namespace swift

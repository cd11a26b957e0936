#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

// The control sum's chain over `size` bytes, continued from `hash`.
inline std::uint32_t ControlSumChain(std::uint32_t hash, const unsigned char* bytes,
                                     std::size_t size)
{
    for (std::size_t k = 0; k < size; ++k) {
        hash = (hash << 4) + bytes[k];
        hash ^= (hash & 0xF0000000u) >> 24;
    }
    return hash;
}

} // namespace bench

#pragma once

#include <cstdint>
#include <string_view>

namespace swift {

// The ELF hash of a text, fed piece by piece; always below 2^28.
class ElfHash {
public:
    void Add(std::string_view bytes);
    void AddByte(unsigned char byte)
    {
        m_hash = (m_hash << 4) + byte;
        m_hash ^= (m_hash & 0xF0000000u) >> 24;
    }
    std::uint32_t Value() const { return m_hash & 0x0FFFFFFFu; }

private:
    std::uint32_t m_hash = 0;
};

// Control sum of a file's content: "abc" gives 26499.
std::uint32_t ControlSumOf(std::string_view text);

} // namespace swift

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace swift {

// The ELF hash of a text, fed piece by piece; always below 2^28.
class ElfHash {
public:
    void Add(std::string_view bytes)
    {
        std::uint32_t hash = m_hash; // kept apart from the bytes, which may alias it
        // The chain is serial; unrolled, the loop's own counting costs a quarter.
#pragma GCC unroll 4
        for (const char c : bytes)
            hash = Step(hash, static_cast<unsigned char>(c));
        m_hash = hash;
    }
    // Feeds the bytes up to and including the first LF, or all of them when
    // none is there; answers how many it fed. Finding the LF costs nothing
    // beside the chain, which is the slower of the two.
    std::size_t AddThroughLineFeed(std::string_view bytes)
    {
        std::uint32_t hash = m_hash;
        std::size_t fed = 0;
        while (fed < bytes.size()) {
            const auto byte = static_cast<unsigned char>(bytes[fed++]);
            hash = Step(hash, byte);
            if (byte == '\n')
                break;
        }
        m_hash = hash;
        return fed;
    }
    std::uint32_t Value() const
    {
        return m_hash & 0x0FFFFFFFu;
    }

private:
    static std::uint32_t Step(std::uint32_t hash, unsigned char byte)
    {
        hash = (hash << 4) + byte;
        return hash ^ ((hash & 0xF0000000u) >> 24);
    }

    std::uint32_t m_hash = 0;
};

// Control sum of a file's content: "abc" gives 26499.
std::uint32_t ControlSumOf(std::string_view text);

} // namespace swift

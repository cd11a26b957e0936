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
        for (const char c : bytes)
            hash = Step(hash, static_cast<unsigned char>(c));
        m_hash = hash;
    }
    // Adds the bytes up to and including the first LF (all when there is
    // none); answers how many it added.
    std::size_t AddLine(std::string_view bytes)
    {
        std::uint32_t hash = m_hash;
        std::size_t count = 0;
        while (count < bytes.size()) {
            const char c = bytes[count++];
            hash = Step(hash, static_cast<unsigned char>(c));
            if (c == '\n')
                break;
        }
        m_hash = hash;
        return count;
    }
    std::uint32_t Value() const { return m_hash & 0x0FFFFFFFu; }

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

#pragma once

#include <cstdint>
#include <string_view>

namespace replay {

// 64-bit FNV-1a over everything fed to it; each piece is fed with its length,
// so that moving bytes from one piece to the next changes the hash.
class DigestHash {
public:
    void Add(std::string_view bytes)
    {
        AddNumber(bytes.size());
        for (const char c : bytes)
            AddByte(static_cast<unsigned char>(c));
    }
    void AddNumber(std::uint64_t number)
    {
        for (int shift = 0; shift < 64; shift += 8)
            AddByte(static_cast<unsigned char>(number >> shift));
    }
    std::uint64_t Value() const { return m_value; }

private:
    void AddByte(unsigned char byte) { m_value = (m_value ^ byte) * 0x100000001b3ULL; }

    std::uint64_t m_value = 0xcbf29ce484222325ULL;
};

} // namespace replay

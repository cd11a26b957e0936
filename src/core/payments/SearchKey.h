#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace payments {

// What the look-up of the index sorts and compares: 16 bytes, a shorter key
// padded with zero bytes. A key is a hint that leads to a file; the file's
// entries are always matched themselves.
using SearchKey = std::array<unsigned char, 16>;

// An IIN, its first 16 bytes.
SearchKey IinKey(std::string_view iin);

// A surname, or its beginning, folded to capitals and written in KZ-1048,
// one byte a letter; `length` gets how many bytes of the key it fills.
SearchKey SurnameKey(std::string_view utf8, std::size_t* length = nullptr);

// A key to a file of the index, the key held as two numbers that order as
// its bytes do, so that millions of postings sort quickly.
struct Posting {
    Posting() = default;
    Posting(const SearchKey& key, std::uint32_t file);

    SearchKey Key() const;

    std::uint64_t high = 0;
    std::uint64_t low = 0;
    std::uint32_t file = 0;

    bool operator==(const Posting&) const = default;
    // Spelt out: millions of postings are sorted at the end of a rebuild.
    bool operator<(const Posting& other) const
    {
        if (high != other.high)
            return high < other.high;
        return low != other.low ? low < other.low : file < other.file;
    }
    bool operator<=(const Posting& other) const { return !(other < *this); }
    bool operator>=(const Posting& other) const { return !(*this < other); }
};

// Sorts postings by the bytes of their keys, one at a time, into buckets:
// quicker than comparisons over the millions of a rebuild.
void SortPostings(std::span<Posting> postings);

} // namespace payments

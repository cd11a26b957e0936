/*
 * Builds the 16-byte search keys from an IIN or a surname, and turns a key into a Posting's two
 * big-endian numbers and back, so that comparing high and then low orders postings as their key
 * bytes do. SortPostings orders a rebuild's postings with an in-place bucket sort, one byte of the
 * high number at a time. Small buckets, and postings whose high numbers are equal, are left to
 * std::sort.
 */
#include "SearchKey.h"

#include "kz/CaseFold.h"
#include "kz/Cp1251Text.h"

#include <algorithm>
#include <span>

namespace payments {

SearchKey IinKey(std::string_view iin)
{
    SearchKey key{};
    // A longer text is cut at 16 bytes; a shorter one leaves zero bytes after it, so a
    // 12-character IIN fills 12 bytes followed by 4 zeros.
    std::copy_n(iin.begin(), std::min(iin.size(), key.size()), key.begin());
    return key;
}

SearchKey SurnameKey(std::string_view utf8, std::size_t* length)
{
    SearchKey key{};
    std::size_t filled = 0;
    // Each step reads one code point and writes one byte, so filled counts letters, not UTF-8
    // bytes; a 20-letter surname fills all 16 bytes and its last 4 letters are dropped.
    for (std::size_t pos = 0; pos < utf8.size() && filled < key.size();)
        key[filled++] = static_cast<unsigned char>(
            kz::Kz1048Byte(kz::UpperLetter(kz::NextCodePoint(utf8, pos))));
    if (length != nullptr)
        *length = filled;
    return key;
}

namespace {

std::uint64_t BigEndian(const unsigned char* bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

void PutBigEndian(std::uint64_t value, unsigned char* bytes)
{
    for (int i = 7; i >= 0; --i, value >>= 8)
        bytes[i] = static_cast<unsigned char>(value);
}

} // namespace

Posting::Posting(const SearchKey& key, std::uint32_t file)
    : high(BigEndian(key.data())), low(BigEndian(key.data() + 8)), file(file)
{
}

SearchKey Posting::Key() const
{
    SearchKey key;
    PutBigEndian(high, key.data());
    PutBigEndian(low, key.data() + 8);
    return key;
}

namespace {

// Sorts `postings` in place by the byte of their first number at `shift`
// and the bytes after it: each posting is swapped into its byte's bucket,
// so that the millions of a rebuild need no second array. Small buckets,
// and what the first number cannot tell apart, are sorted by comparison.
void RadixSort(std::span<Posting> postings, int shift)
{
    constexpr std::size_t kSmall = 64;
    // A shift below zero means all eight bytes of high match within the span; std::sort's
    // comparison then goes on to low and file.
    if (postings.size() <= kSmall || shift < 0) {
        std::sort(postings.begin(), postings.end());
        return;
    }
    const auto digit = [shift](const Posting& posting) {
        return std::size_t(posting.high >> shift) & 0xFF;
    };
    // After counting, starts[b + 1] holds the size of bucket b; after the prefix sums, starts[b]
    // is where bucket b begins and starts[256] is the span's size.
    std::array<std::size_t, 257> starts{};
    for (const Posting& posting : postings)
        ++starts[digit(posting) + 1];
    for (std::size_t bucket = 1; bucket < starts.size(); ++bucket)
        starts[bucket] += starts[bucket - 1];
    std::array<std::size_t, 256> next;
    std::copy(starts.begin(), starts.end() - 1, next.begin());
    for (std::size_t bucket = 0; bucket < next.size(); ++bucket) {
        // Each swap puts one posting into its home bucket for good, so a bucket is done once next
        // reaches its end.
        while (next[bucket] < starts[bucket + 1]) {
            Posting& here = postings[next[bucket]];
            const std::size_t home = digit(here);
            if (home == bucket)
                ++next[bucket];
            else
                std::swap(here, postings[next[home]++]);
        }
    }
    for (std::size_t bucket = 0; bucket + 1 < starts.size(); ++bucket) {
        const std::size_t size = starts[bucket + 1] - starts[bucket];
        if (size > 1)
            RadixSort(postings.subspan(starts[bucket], size), shift - 8);
    }
}

} // namespace

void SortPostings(std::span<Posting> postings)
{
    // A sorted span skips the bucket passes altogether.
    if (std::is_sorted(postings.begin(), postings.end()))
        return;
    // Shift 56 takes the top byte of high, which is the key's first byte.
    RadixSort(postings, 56);
}

} // namespace payments

#include "SearchKey.h"

#include "kz/CaseFold.h"
#include "kz/Cp1251Text.h"

#include <algorithm>

namespace payments {

SearchKey IinKey(std::string_view iin)
{
    SearchKey key{};
    std::copy_n(iin.begin(), std::min(iin.size(), key.size()), key.begin());
    return key;
}

SearchKey SurnameKey(std::string_view utf8, std::size_t* length)
{
    SearchKey key{};
    std::size_t filled = 0;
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

void SortPostings(std::vector<Posting>& postings)
{
    if (std::is_sorted(postings.begin(), postings.end()))
        return;
    constexpr int kShift = 48;
    std::vector<std::size_t> starts((1u << 16) + 1, 0);
    for (const Posting& posting : postings)
        ++starts[(posting.high >> kShift) + 1];
    for (std::size_t bucket = 1; bucket < starts.size(); ++bucket)
        starts[bucket] += starts[bucket - 1];
    std::vector<Posting> bucketed(postings.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const Posting& posting : postings)
        bucketed[next[posting.high >> kShift]++] = posting;
    for (std::size_t bucket = 0; bucket + 1 < starts.size(); ++bucket)
        if (starts[bucket + 1] - starts[bucket] > 1)
            std::sort(bucketed.begin() + std::ptrdiff_t(starts[bucket]),
                      bucketed.begin() + std::ptrdiff_t(starts[bucket + 1]));
    postings = std::move(bucketed);
}

} // namespace payments

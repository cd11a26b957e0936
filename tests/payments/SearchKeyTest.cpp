#include "payments/SearchKey.h"

#include "kz/Cp1251Text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using payments::Posting;
using payments::SearchKey;

namespace {

SearchKey KeyOf(const std::string& bytes)
{
    SearchKey key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

} // namespace

TEST(SearchKey, SurnamesFoldToCapitalsInKz1048)
{
    std::size_t length = 0;
    EXPECT_EQ(payments::SurnameKey("қасымова", &length), KeyOf(kz::Kz1048("ҚАСЫМОВА")));
    EXPECT_EQ(length, 8u);
    EXPECT_EQ(payments::SurnameKey("Ёлкин-ӘҢҒҮҰһі"), KeyOf(kz::Kz1048("ЁЛКИН-ӘҢҒҮҰҺІ")));
    EXPECT_EQ(payments::SurnameKey("Abc"), KeyOf("ABC"));
    // Longer names keep their first sixteen letters.
    EXPECT_EQ(payments::SurnameKey("абвгдеёжзийклмнопр", &length),
              KeyOf(kz::Kz1048("АБВГДЕЁЖЗИЙКЛМНО")));
    EXPECT_EQ(length, 16u);
}

// Postings sort as their key bytes and then their files do, however many:
// the same order as comparisons give, through every depth of buckets.
TEST(SearchKey, PostingsSortAsTheirBytes)
{
    std::mt19937 random(5);
    std::vector<Posting> postings;
    for (int n = 0; n < 20000; ++n) {
        std::string bytes(std::size_t(random() % 17), '\0');
        for (char& byte : bytes)
            byte = static_cast<char>("0123\xC0\xFF"[random() % 6]);
        postings.emplace_back(KeyOf(bytes), std::uint32_t(random() % 50));
    }
    std::vector<Posting> expected = postings;
    std::sort(expected.begin(), expected.end(), [](const Posting& a, const Posting& b) {
        return std::make_pair(a.Key(), a.file) < std::make_pair(b.Key(), b.file);
    });
    payments::SortPostings(postings);
    EXPECT_EQ(postings, expected);
}

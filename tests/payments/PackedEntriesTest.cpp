#include "payments/PackedEntries.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> TextsOf(std::string_view packed)
{
    payments::PackedTextReader reader(packed);
    std::vector<std::string> texts;
    for (std::string_view text; reader.NextText(text);)
        texts.emplace_back(text);
    return texts;
}

} // namespace

// Texts added together read back as texts added one by one, whatever the
// length of their sizes.
TEST(PackedEntries, TextsAddedTogetherReadBackInOrder)
{
    const std::vector<std::string> texts{
        "", "1", std::string(127, 'a'), std::string(128, 'b'), std::string(20000, 'c'), "КАСЫМОВА"};
    payments::EntryPacker together;
    together.AddTexts(std::vector<std::string_view>(texts.begin(), texts.end()));
    payments::EntryPacker oneByOne;
    for (const std::string& text : texts)
        oneByOne.AddText(text);
    const std::string packed = together.Take();
    EXPECT_EQ(packed, oneByOne.Take());
    EXPECT_EQ(TextsOf(packed), texts);
}

// A size that runs past the end stops the reading for good.
TEST(PackedEntries, CutBlobEndsItsReading)
{
    payments::EntryPacker packer;
    packer.AddText("first");
    packer.AddText("second");
    std::string packed = packer.Take();
    packed.pop_back();
    EXPECT_EQ(TextsOf(packed), std::vector<std::string>{"first"});
}

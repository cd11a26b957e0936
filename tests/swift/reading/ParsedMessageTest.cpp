#include "swift/reading/ParsedMessage.h"

#include "kz/Cp1251Text.h"

#include <gtest/gtest.h>

using swift::ParsedMessage;
using swift::StoredForm;

TEST(ParsedMessage, NameKeepsFirstPlaceAndSpellingWithLastValue)
{
    ParsedMessage message;
    message.SetHeaderField(":20:", "A", 4);
    message.SetHeaderField(":70:/knp/", "010", 5);
    message.SetHeaderField(":70:/KNP/", "019", 9);
    const auto& header = message.Header();
    ASSERT_EQ(header.Size(), 2u);
    EXPECT_EQ(header.At(1).first, ":70:/knp/");
    EXPECT_EQ(StoredForm(header.Value(":70:/Knp/")), "019\t9");
    EXPECT_FALSE(header.Contains(":70:/VO/"));
    EXPECT_EQ(StoredForm(header.Value(":70:/VO/")), "");
}

TEST(ParsedMessage, CyrillicNamesIgnoreLetterCase)
{
    ParsedMessage message;
    message.SetHeaderField(kz::Cp1251(":70:/ИМЯ/"), "x", 3);
    EXPECT_TRUE(message.Header().Contains(kz::Cp1251(":70:/имя/")));
}

TEST(ParsedMessage, EntriesAreSeparate)
{
    ParsedMessage message;
    message.StartEntry();
    message.SetListField(":21:", "1", 10);
    message.SetListField(":21:", "1b", 11);
    message.StartEntry();
    message.SetListField(":32B:", "KZT1,00", 12);
    message.SetHeaderField(":32A:", "260305KZT1,00", 13);
    ASSERT_EQ(message.Entries().size(), 2u);
    EXPECT_EQ(StoredForm(message.Entries()[0].Value(":21:")), "1b\t11");
    EXPECT_EQ(message.Entries()[0].Size(), 1u);
    EXPECT_FALSE(message.Entries()[1].Contains(":21:"));
    EXPECT_EQ(StoredForm(message.Entries()[1].Value(":32b:")), "KZT1,00\t12");
    EXPECT_EQ(message.Header().Size(), 1u);
}

TEST(ParsedMessage, TextsFromTheBufferAndElsewhereSurviveAMove)
{
    const std::string buffer = ":20:REF\r\n";
    ParsedMessage message(buffer);
    message.SetHeaderField(":20:", std::string_view(buffer).substr(4, 3), 1);
    message.SetHeaderField(":70:/ASSIGN/", std::string("joined ") + "text", 2);
    const ParsedMessage moved = std::move(message);
    EXPECT_EQ(moved.Header().Value(":20:").text.data(), buffer.data() + 4); // not copied
    EXPECT_EQ(StoredForm(moved.Header().Value(":70:/ASSIGN/")), "joined text\t2");
}

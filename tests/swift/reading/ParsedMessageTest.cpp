/*
 * Tests how a parsed message stores fields. The header and each entry map names to a value and its
 * line, and names compare ignoring letter case, Cyrillic included. Setting a name again keeps its
 * first place and spelling but takes the new value and line. Values may point into the buffer
 * given to the message or be strings it keeps, and both survive a move. Key gives a lookup handle
 * that works on the header and on any entry.
 */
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
    // The first spelling and place stay, while the value and line are the last ones; StoredForm
    // shows them as text, a tab and the line.
    EXPECT_EQ(header.At(1).first, ":70:/knp/");
    EXPECT_EQ(StoredForm(header.Value(":70:/Knp/")), "019\t9");
    EXPECT_FALSE(header.Contains(":70:/VO/"));
    // An absent name yields a value whose stored form is empty.
    EXPECT_EQ(StoredForm(header.Value(":70:/VO/")), "");
}

TEST(ParsedMessage, CyrillicNamesIgnoreLetterCase)
{
    ParsedMessage message;
    // The name is in CP1251 and is found under lower-case Cyrillic, so case folding covers that
    // code page.
    message.SetHeaderField(kz::Cp1251(":70:/ИМЯ/"), "x", 3);
    EXPECT_TRUE(message.Header().Contains(kz::Cp1251(":70:/имя/")));
}

TEST(ParsedMessage, EntriesAreSeparate)
{
    ParsedMessage message;
    message.StartEntry();
    message.SetListField(":21:", "1", 10);
    // A repeat in the same entry replaces the value, so the entry still holds one field.
    message.SetListField(":21:", "1b", 11);
    message.StartEntry();
    message.SetListField(":32B:", "KZT1,00", 12);
    // A header field set while an entry is open goes to the header.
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
    // One value points into the buffer; the other is built from a temporary string the message
    // must keep.
    message.SetHeaderField(":20:", std::string_view(buffer).substr(4, 3), 1);
    message.SetHeaderField(":70:/ASSIGN/", std::string("joined ") + "text", 2);
    const ParsedMessage moved = std::move(message);
    // After the move the view still points at the same bytes of the caller's buffer.
    EXPECT_EQ(moved.Header().Value(":20:").text.data(), buffer.data() + 4); // not copied
    EXPECT_EQ(StoredForm(moved.Header().Value(":70:/ASSIGN/")), "joined text\t2");
}

// A key finds a list field by its slot: in every entry that holds it, in none
// that lacks it, also for names that got no slot or stand beyond a slot's reach.
TEST(ParsedMessage, KeysFindListFieldsInEveryEntry)
{
    const auto y = [](int i) { return ":70:/Y" + std::to_string(i) + "/"; };
    ParsedMessage message;
    message.SetHeaderField(":70:/DT/", "header", 1);
    message.StartEntry();
    message.SetListField(":21:", "1", 2);
    message.StartEntry();
    message.SetListField(":21:", "2", 3);
    message.SetListField(":70:/dt/", "01011990", 4); // its slot comes in the second entry
    for (int i = 0; i < 20; ++i)                     // more names than slots
        message.SetListField(y(i), "y", 5 + i);
    message.SetListField(":21:", "2b", 30);
    message.StartEntry();
    for (int i = 300; i > 0; --i) // the slotted names last, beyond the places a slot holds
        message.SetListField(y(i), "z", 400 - i);
    // Setting a name again replaces its value, so the third entry still holds 300 fields.
    message.SetListField(y(2), "again", 500);

    const auto& entries = message.Entries();
    const auto text = [&](std::size_t entry, std::string_view name) {
        return StoredForm(entries[entry].Value(message.Key(name)));
    };
    EXPECT_EQ(text(0, ":21:"), "1\t2");
    EXPECT_EQ(text(0, ":70:/DT/"), "");
    EXPECT_EQ(text(1, ":70:/DT/"), "01011990\t4");
    EXPECT_EQ(text(1, ":21:"), "2b\t30");
    EXPECT_EQ(text(1, y(1)), "y\t6");
    EXPECT_EQ(text(1, y(19)), "y\t24");
    EXPECT_EQ(text(2, y(1)), "z\t399");
    EXPECT_EQ(text(2, y(2)), "again\t500");
    EXPECT_EQ(entries[2].Size(), 300u);
    EXPECT_EQ(text(2, y(19)), "z\t381");
    EXPECT_EQ(text(2, ":21:"), "");
    EXPECT_EQ(text(2, y(0)), "");
    EXPECT_EQ(text(2, ":70:/NONE/"), "");
    EXPECT_EQ(StoredForm(message.Header().Value(message.Key(":70:/DT/"))), "header\t1");

    ParsedMessage few; // slots left: a name no list holds is absent from every entry
    few.SetHeaderField(":70:/KNP/", "010", 1);
    few.SetListField(":21:", "1", 2);
    // No StartEntry was called, yet the list field made entry 0. Through the same keys, /KNP/ is
    // not found in the entry and :21: is not found in the header.
    EXPECT_EQ(StoredForm(few.Entries()[0].Value(few.Key(":70:/KNP/"))), "");
    EXPECT_EQ(StoredForm(few.Entries()[0].Value(few.Key(":70:/NONE/"))), "");
    EXPECT_EQ(StoredForm(few.Header().Value(few.Key(":70:/KNP/"))), "010\t1");
    EXPECT_EQ(StoredForm(few.Header().Value(few.Key(":21:"))), "");
    EXPECT_EQ(StoredForm(few.Header().Value(few.Key(":70:/NONE/"))), "");
}

/*
 * Checks how StructureReader files the fields of list entries. EntryFields wraps the given list
 * lines in a fixed message that has blocks 1, 2 and 4, a ":20:" reference and a ":32A:" total. It
 * reads the message with a fixed clock, letting field 70 stand either on its own line or inline.
 * It then flattens each entry into "name=value@line" strings, which the test compares for five
 * entries.
 */
#include "swift/reading/StructureReader.h"

#include "kz/Clock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every field of every entry as "name=value@line", entry by entry.
std::vector<std::string> EntryFields(const std::string& listLines)
{
    const std::string text = "{1:F01KCJBKZKXAXXX0000000000}\r\n{2:I102GCVPKZ2AXXXXN}\r\n{4:\r\n"
                             ":20:A\r\n" +
                             listLines + ":32A:260305KZT1,00\r\n-}\r\n";
    const kz::FixedClock clock(kz::LocalTime(2026, 3, 10, 9, 5, 7));
    swift::ErrorJournal journal(clock);
    swift::ParsedMessage message(text, false);
    // Field70Placement::Either lets the list use both layouts of ":70:" within one message.
    swift::StructureReader(text, swift::Field70Placement::Either, journal, message).Read();
    std::vector<std::string> entries;
    for (const swift::NameValueList& entry : message.Entries()) {
        std::string fields;
        for (const auto& [name, value] : entry)
            fields += std::string(name) + "=" + std::string(value.text) + "@" +
                      std::to_string(value.line) + " ";
        entries.push_back(fields);
    }
    return entries;
}

// Entries repeat the lines of the one before and are filed without parsing
// them again; a line that only begins like its counterpart is parsed anew.
TEST(StructureReader, LinesThatOnlyBeginLikeThoseOfTheEntryBeforeAreParsedAnew)
{
    const std::string entry = ":21:1\r\n:32B:KZT1,00\r\n:70:/OPV/C\r\n/FM/A\r\n";
    const std::vector<std::string> entries = EntryFields(
        entry + entry + ":21:3\r\n:32B:/KZT3\r\n:70:/OPV//C\r\n//FM/B\r\n/FM/C\r\n/fm/D\r\n" +
        entry + ":21:5\r\n:32B:KZT5\r\n:59:X\r\n/FM/E\r\n:50:/X/\r\n:21:/6/\r\n");
    const std::vector<std::string> expected = {
        ":21:=1@5 :32B:=KZT1,00@6 :70:/OPV/=C@7 :70:/FM/=A@8 ",
        ":21:=1@9 :32B:=KZT1,00@10 :70:/OPV/=C@11 :70:/FM/=A@12 ",
        ":21:=3@13 :32B:/=KZT3@14 :70:/OPV/=/C@15 :70://FM/=B@16 :70:/FM/=D@18 ",
        ":21:=1@19 :32B:=KZT1,00@20 :70:/OPV/=C@21 :70:/FM/=A@22 ",
        ":21:=5@23 :32B:=KZT5@24 :59:=X@25 :59:/FM/=E@26 :50:=/X/@27 :21:/6/=@28 ",
    };
    EXPECT_EQ(entries, expected);
}

} // namespace

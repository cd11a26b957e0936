/*
 * Pins down how a file buffer becomes its content form and how that form is summed. ControlSumOf
 * hashes text as given. ContentControlSum sums the buffer as if it stopped at the first NUL and
 * every line ended in CR LF. ScanContent reports the facts that decide whether a buffer already
 * has that form, and LineReader splits lines. Given a hash, the reader feeds it so that reading
 * plus HashRest yields the same sum.
 */
#include "swift/reading/ControlSum.h"
#include "swift/reading/FileContent.h"
#include "swift/reading/LineReader.h"

#include <gtest/gtest.h>

using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(ControlSum, IsTheElfHashOfTheContentForm)
{
    // A plain hash of the given bytes. The content sum of "abc" below differs, because the content
    // form ends the line with CR LF.
    EXPECT_EQ(swift::ControlSumOf("abc"), 26499u);
    struct Case {
        std::string_view buffer;
        std::uint32_t sum;
    };
    // An empty buffer sums to 0. "abc", "abc\n", "abc\r" and "abc\r\n" all sum alike. A lone CR or
    // LF ends a line, so "\n\r" is two empty lines, and CR CR LF is two line ends as well. Bytes
    // from a NUL on are ignored.
    const Case cases[] = {
        {""sv, 0},
        {"abc"sv, 6783962},
        {"abc\r\n"sv, 6783962},
        {"abc\n"sv, 6783962},
        {"abc\r"sv, 6783962},
        {"abc\0def\r\n"sv, 6783962},
        {"a\rb"sv, swift::ControlSumOf("a\r\nb\r\n")},
        {"a\n\nb"sv, swift::ControlSumOf("a\r\n\r\nb\r\n")},
        {"\n\r"sv, swift::ControlSumOf("\r\n\r\n")},
        {"\r\r\n"sv, swift::ControlSumOf("\r\n\r\n")},
        {"a\r\n\nb\r"sv, swift::ControlSumOf("a\r\n\r\nb\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buffer));
        EXPECT_EQ(swift::ContentControlSum(c.buffer), c.sum);
    }
}

TEST(ControlSum, StaysBelow2To28)
{
    // Even a long run of high bytes keeps the sum below 2 to the 28th.
    const std::string text(1000, '\xFF');
    EXPECT_LT(swift::ControlSumOf(text), 1u << 28);
}

TEST(LineReader, EndsLinesAtLfDropsLoneCrAndStopsAtCtrlZ)
{
    struct Case {
        std::string_view buffer;
        std::vector<std::string> lines;
    };
    // LF ends a line and a CR before it is dropped. A CR elsewhere is dropped too, joining "a\rb"
    // into "ab". Ctrl-Z at the start of a line ends reading, while one inside a line is kept. NUL
    // is an ordinary byte, and an empty buffer gives no lines.
    const Case cases[] = {
        {"a\r\nb\nc"sv, {"a", "b", "c"}},
        {"a\r\n"sv, {"a"}},
        {"a\rb\r\n\r\n"sv, {"ab", ""}},
        {"a\r\n\x1A"
         "b\r\n"sv,
         {"a"}},
        {"a\x1A"
         "b\r\n"sv,
         {"a\x1A"
          "b"}},
        {"a\0b"sv, {"a\0b"s}},
        {""sv, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.buffer));
        swift::LineReader reader(c.buffer);
        std::vector<std::string> lines;
        while (!reader.AtEnd())
            lines.emplace_back(reader.ReadLine());
        EXPECT_EQ(lines, c.lines);
        // Reading past the end returns an empty line.
        EXPECT_EQ(reader.ReadLine(), "");
    }
}

TEST(ScanContent, FindsTheContentEndLineFeedsTabsAndCrLfLines)
{
    const std::string block(15, 'x'); // puts the next byte at the end of a 16-byte block
    struct Case {
        std::string buffer;
        std::size_t contentSize, lineFeeds;
        bool holdsTab, crLfLines;
    };
    // contentSize stops at the first NUL, while lineFeeds and holdsTab cover the whole buffer, as
    // the tab after the NUL shows. crLfLines needs every LF after a CR, no lone CR, a final LF and
    // no NUL. Ctrl-Z does not end the scan, and the block cases put CR or LF right at a 16-byte
    // boundary.
    const Case cases[] = {
        {"", 0, 0, false, true},
        {"a\r\nb\r\n", 6, 2, false, true},
        {block + "\r\n" + block + "\r\n", 34, 2, false, true},
        {"a\r\nb", 4, 1, false, false},
        {"a\nb\r\n", 5, 2, false, false},
        {"a\r\rb\r\n", 6, 1, false, false},
        {block + "\r" + block + "\r\n", 33, 1, false, false},
        {block + "\n\r\n", 18, 2, false, false},
        {"a\tb\r\n", 5, 1, true, true},
        {"a\r\n"s + '\0' + "b\r\n", 3, 2, false, false},
        {block + block + '\0' + block + "\t\n", 30, 1, true, false},
        {"a\r\n\x1A\r\n", 6, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.buffer));
        const swift::ContentScan scan = swift::ScanContent(c.buffer);
        EXPECT_EQ(scan.contentSize, c.contentSize);
        EXPECT_EQ(scan.lineFeeds, c.lineFeeds);
        EXPECT_EQ(scan.holdsTab, c.holdsTab);
        EXPECT_EQ(scan.crLfLines, c.crLfLines);
    }
}

// Lines of CR LF only: the hash fed while reading, however far the reading
// went, is the control sum of the content form.
TEST(LineReader, FeedsTheHashTheContentForm)
{
    const std::string longLine(40, 'y');
    const std::string buffers[] = {"", "a\r\n\r\nbc\r\n", longLine + "\r\n" + longLine + "\r\n",
                                   "a\r\n\x1A"
                                   "b\r\nc\r\n"};
    for (const std::string& buffer : buffers) {
        // Guards the precondition, so a failure points at the buffer rather than at the hash.
        ASSERT_TRUE(swift::ScanContent(buffer).crLfLines);
        // Zero to three reads covers reading none, some, all and past the lines of the shorter
        // buffers. HashRest must therefore add exactly the bytes the reads left unhashed.
        for (int lines = 0; lines <= 3; ++lines) {
            SCOPED_TRACE(testing::PrintToString(buffer) + " after " + std::to_string(lines));
            swift::ElfHash hash;
            swift::LineReader reader(buffer, &hash);
            for (int i = 0; i < lines; ++i)
                reader.ReadLine();
            reader.HashRest();
            EXPECT_EQ(hash.Value(), swift::ContentControlSum(buffer));
        }
    }
}

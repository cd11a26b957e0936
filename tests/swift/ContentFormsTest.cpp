/*
 * Tests the control sum and the line reader. The content control sum is taken over a normalized
 * form of the buffer, while ControlSumOf hashes the bytes as given. The line reader splits lines
 * by rules of its own, which differ from those of the content form.
 */
#include "swift/ControlSum.h"
#include "swift/FileContent.h"
#include "swift/LineReader.h"

#include <gtest/gtest.h>

using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(ControlSum, IsTheElfHashOfTheContentForm)
{
    // The raw sum over the three bytes exactly as given.
    EXPECT_EQ(swift::ControlSumOf("abc"), 26499u);
    struct Case {
        std::string_view buffer;
        std::uint32_t sum;
    };
    // CR, LF and CRLF line ends all sum alike, a missing final line end sums like one, "\n\r" and
    // "\r\r\n" each count as two line ends, and nothing from a NUL onwards counts, as
    // "abc\0def\r\n" sums like "abc".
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
    // A long run of 0xFF bytes drives the hash high, and the sum must still stay below 2 to the
    // 28th.
    const std::string text(1000, '\xFF');
    EXPECT_LT(swift::ControlSumOf(text), 1u << 28);
}

TEST(LineReader, EndsLinesAtLfDropsLoneCrAndStopsAtCtrlZ)
{
    struct Case {
        std::string_view buffer;
        std::vector<std::string> lines;
    };
    // LF ends a line, a lone CR is dropped inside a line, Ctrl-Z at the start of a line ends
    // reading while Ctrl-Z inside a line is kept, NUL is kept, and a trailing line end adds no
    // empty line.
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
        // Reading past the end gives an empty string rather than failing.
        EXPECT_EQ(reader.ReadLine(), "");
    }
}

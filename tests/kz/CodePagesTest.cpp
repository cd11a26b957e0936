/*
 * Checks the code page tables against iconv as a reference, running every byte from 0 to 255
 * through them. Where iconv has no mapping, the test states the fallback it expects instead. The
 * UTF-8 and 1251 helpers are pinned on fixed words.
 */
#include "kz/CodePages.h"

#include "kz/Cp1251Text.h"

#include <gtest/gtest.h>
#include <iconv.h>

using namespace kz;

namespace {

// Converts with iconv in one call; nullopt when iconv refuses any byte.
std::optional<std::string> IconvWhole(const char* to, const char* from, std::string in)
{
    // Four output bytes per input byte cover both single-byte targets and UTF-16, so one iconv
    // call either converts everything or fails.
    iconv_t cd = iconv_open(to, from);
    std::string out(in.size() * 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size();
    size_t outLeft = out.size();
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // size_t(-1) is iconv's error return; partial output is dropped, so any refused byte makes the
    // whole result nullopt.
    if (result == size_t(-1))
        return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

std::string AllBytes()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

} // namespace

TEST(CodePages, OemToAnsiMatchesIconvWhereBothHaveTheLetter)
{
    int exact = 0;
    int lookAlike = 0;
    for (int b = 0; b < 256; ++b) {
        const std::string oem(1, char(b));
        // Where iconv has no 1251 form for an OEM byte, the table must give one of |, -, + or ?,
        // and the number of such bytes is pinned.
        const char ansi = OemToAnsi(std::string(1, char(b)))[0];
        if (const auto reference = IconvWhole("CP1251", "CP866", oem)) {
            EXPECT_EQ(std::string(1, ansi), *reference) << "byte " << b;
            ++exact;
        } else {
            EXPECT_NE(std::string("|-+?").find(ansi), std::string::npos) << "byte " << b;
            ++lookAlike;
        }
    }
    EXPECT_EQ(lookAlike, 51);
    // Converting all 256 bytes in one call still gives exactly one byte per byte.
    EXPECT_EQ(OemToAnsi(AllBytes()).size(), 256u);
}

TEST(CodePages, AnsiToOemRoundTripsEveryCyrillicLetter)
{
    for (int b = 0xC0; b <= 0xFF; ++b) {
        const auto ansi = static_cast<unsigned char>(b);
        const std::string letter(1, char(ansi));
        EXPECT_EQ(OemToAnsi(AnsiToOem(letter)), letter);
    }
    EXPECT_EQ(AnsiToOem("\xC0\xA8\xB8"), "\x80\xF0\xF1"); // А Ё ё
}

TEST(CodePages, AnsiToUnicodeMatchesIconvAndKeepsByte98)
{
    std::string defined = AllBytes();
    // Byte 0x98 is left out of the iconv comparison and checked on its own below; after the erase,
    // index i of defined pairs with UTF-16 code unit i.
    defined.erase(0x98, 1);
    const auto utf16 = IconvWhole("UTF-16LE", "CP1251", defined);
    ASSERT_TRUE(utf16.has_value());
    for (size_t i = 0; i < defined.size(); ++i) {
        // Each code unit is rebuilt from two little-endian bytes, low byte first.
        const char16_t expected = char16_t(static_cast<unsigned char>((*utf16)[2 * i]) |
                                           static_cast<unsigned char>((*utf16)[2 * i + 1]) << 8);
        EXPECT_EQ(AnsiToUnicode(static_cast<unsigned char>(defined[i])), expected);
    }
    EXPECT_EQ(AnsiToUnicode(0x98), u'\u0098');
}

TEST(CodePages, OemTextToAnsi)
{
    // Text made only of whitespace gives empty either way; otherwise the blanks at the ends are
    // kept and the flag decides whether the bytes are converted.
    EXPECT_EQ(OemTextToAnsi("   ", true), "");
    EXPECT_EQ(OemTextToAnsi("   ", false), "");
    EXPECT_EQ(OemTextToAnsi("\t\r\n ", true), "");
    EXPECT_EQ(OemTextToAnsi("", true), "");
    EXPECT_EQ(OemTextToAnsi(" ab ", false), " ab ");
    EXPECT_EQ(OemTextToAnsi("\x80", true), "\xC0");
    EXPECT_EQ(OemTextToAnsi(" \x8F\x90\x88 ", true), Cp1251(" ПРИ "));
    EXPECT_EQ(OemTextToAnsi("\x8F\x90\x88", false), "\x8F\x90\x88");
}

TEST(CodePages, Kz1048ToWide)
{
    EXPECT_EQ(Kz1048ToWide(""), u"");
    // Each byte gives one UTF-16 unit, so ASCII and CR LF pass through unchanged and 256 bytes
    // give 256 units.
    EXPECT_EQ(Kz1048ToWide("\x8D\x41"), u"\u049AA");
    EXPECT_EQ(Kz1048ToWide("\xC0"), u"\u0410");
    EXPECT_EQ(Kz1048ToWide("\xB2"), u"\u0406");
    EXPECT_EQ(Kz1048ToWide("\xBF\r\n\xA3"), u"\u04AF\r\n\u04D8");
    EXPECT_EQ(Kz1048ToWide(AllBytes()).size(), 256u);
}

TEST(Cp1251Text, ConvertsFixedTextsBothWays)
{
    EXPECT_EQ(Cp1251("Приём SWIFT-файлов"), "\xCF\xF0\xE8\xB8\xEC SWIFT-\xF4\xE0\xE9\xEB\xEE\xE2");
    EXPECT_EQ(Cp1251("№ «»"), "\xB9 \xAB\xBB");
    EXPECT_EQ(Cp1251("Қ"), "?"); // no such letter in 1251
    // Text that 1251 can hold survives the trip to 1251 and back unchanged.
    EXPECT_EQ(Utf8FromCp1251(Cp1251("Строка № 5")), "Строка № 5");
}

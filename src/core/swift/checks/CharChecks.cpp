#include "CharChecks.h"

#include "MessageText.h"
#include "swift/reading/MessageTexts.h"

#include <array>
#include <initializer_list>

namespace swift {
namespace {

using ByteSet = std::array<bool, 256>;

constexpr ByteSet SetOf(std::initializer_list<unsigned> bytes, unsigned from = 1, unsigned to = 0)
{
    ByteSet set{};
    for (const unsigned b : bytes)
        set[b] = true;
    for (unsigned b = from; b <= to; ++b)
        set[b] = true;
    return set;
}

constexpr ByteSet Union(const ByteSet& a, const ByteSet& b)
{
    ByteSet set{};
    for (size_t i = 0; i < set.size(); ++i)
        set[i] = a[i] || b[i];
    return set;
}

// Russian letters C0..FF with Ё and ё; the Kazakh letters of KZ-1048;
// « » - ' ` and the blank. No Latin letter.
constexpr ByteSet kLetters =
    SetOf({0xA8, 0xB8, 0x8D, 0x8E, 0x9D, 0x9E, 0xA1, 0xA2, 0xA3, 0xA5, 0xAA, 0xAF, 0xB4,
           0xBA, 0xBC, 0xBD, 0xBE, 0xBF, 0xB2, 0xAB, 0xBB, 0x2D, 0x27, 0x60, 0x20},
          0xC0, 0xFF);

// Digits, . , i " ' % № / ( ) and the Cyrillic і.
constexpr ByteSet kExtras =
    SetOf({0x2E, 0x2C, 0x69, 0x22, 0x27, 0x25, 0xB9, 0x2F, 0x28, 0x29, 0xB3}, '0', '9');

constexpr ByteSet kLettersAndExtras = Union(kLetters, kExtras);

} // namespace

bool CheckChars(const ContentCheck& check, std::string_view text, std::string_view kind,
                bool digitsAllowed, std::string_view tail)
{
    const std::string list = ForbiddenCharList(text, digitsAllowed);
    if (list.empty())
        return false;
    ReportForbiddenChars(check, kind, list, tail);
    return true;
}

std::string ForbiddenCharList(std::string_view text, bool digitsAllowed)
{
    const ByteSet& permitted = digitsAllowed ? kLettersAndExtras : kLetters;
    std::string listed;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (permitted[byte])
            continue;
        // The test looks at the whole list so far, numbers and "#" included.
        if (listed.find(c) == std::string::npos)
            listed += c + ("#" + std::to_string(byte)) + " ";
    }
    // A blank is always permitted, so only the blank after the last item needs trimming.
    if (!listed.empty())
        listed.pop_back();
    return listed;
}

void ReportForbiddenChars(const ContentCheck& check, std::string_view kind, const std::string& list,
                          std::string_view tail)
{
    const MessageTexts& texts = Texts();
    check.journal.AddError(
        MessageText({kind, "01"}),
        MessageText({texts.forbiddenCharsIntro, list, texts.forbiddenCharsPlace, tail, "\r\n"}));
}

} // namespace swift

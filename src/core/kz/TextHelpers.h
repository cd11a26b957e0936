#pragma once

#include "Clock.h"

#include <optional>
#include <string>
#include <string_view>

namespace kz {

// The place of `c` in `text` from `from` on, or npos: for the few bytes of a
// field value a plain loop costs less than a library call.
inline std::size_t FindByte(std::string_view text, char c, std::size_t from = 0)
{
    for (std::size_t pos = from; pos < text.size(); ++pos)
        if (text[pos] == c)
            return pos;
    return std::string_view::npos;
}

// The text when the flag is set, else the empty text.
std::string TextIf(bool flag, std::string_view text);

// `whenTrue` for an assigned true value, `whenFalse` otherwise (unassigned included).
std::string VariantText(std::optional<bool> value, std::string_view whenTrue,
                        std::string_view whenFalse);

// The part of `text` before the first `separator` (all of it when there is
// none); with `cut` the text loses that part and the separator.
std::string CutToken(std::string& text, char separator, bool cut);

// The part of `text` before the first `separator`, or the whole text.
std::string TextBefore(std::string_view text, std::string_view separator);

// The date's year; a year of at most two digits is taken as 2000-2050 or 1951-1999.
int FullYearOf(Date date);

// Decimal text with leading zeros up to two characters.
std::string TwoDigitText(long long value);

// Replaces every occurrence of `oldText`, searching again from the start after each.
std::string ReplaceAllText(std::string text, std::string_view oldText, std::string_view newText);

// The parts of a decimal number with the point as separator: blanks around
// it, optional sign, digits with at most one point, optional exponent.
struct DecimalParts {
    bool negative = false;
    std::string_view intDigits;
    std::string_view fracDigits;
    long long exponent = 0; // held within +-10^15; larger ones are clamped
};
std::optional<DecimalParts> SplitDecimalNumber(std::string_view text);

// A decimal number with the point as separator (optional sign and exponent,
// blanks around it); `fallback` for anything else.
double TextToFloatDef(std::string_view text, double fallback);

// A 32-bit whole number: leading blanks, optional sign, decimal digits and
// nothing after them; `fallback` for anything else.
int TextToIntDef(std::string_view text, int fallback);

// The text without blanks and control characters at both ends.
std::string_view TrimText(std::string_view text);

} // namespace kz

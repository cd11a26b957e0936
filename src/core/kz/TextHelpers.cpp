/*
 * String helpers for choosing, cutting, formatting and parsing text. The number parsers accept
 * only the whole text in a fixed grammar and otherwise return the caller's fallback.
 * SplitDecimalNumber is the grammar TextToFloatDef checks before it hands the text to
 * std::from_chars.
 */
#include "TextHelpers.h"

#include <algorithm>
#include <charconv>

namespace kz {

std::string TextIf(bool flag, std::string_view text)
{
    return flag ? std::string(text) : std::string();
}

std::string VariantText(std::optional<bool> value, std::string_view whenTrue,
                        std::string_view whenFalse)
{
    return std::string(value.value_or(false) ? whenTrue : whenFalse);
}

std::string CutToken(std::string& text, char separator, bool cut)
{
    const size_t at = text.find(separator);
    std::string token = text.substr(0, at);
    // With no separator, at is npos, so both the token and the erased span cover the whole text,
    // which is left empty.
    if (cut)
        text.erase(0, at == std::string::npos ? at : at + 1);
    return token;
}

std::string TextBefore(std::string_view text, std::string_view separator)
{
    return std::string(text.substr(0, text.find(separator)));
}

int FullYearOf(Date date)
{
    const int year = static_cast<int>(date.year());
    // Only years 0-99 are widened: 7 gives 2007, 50 gives 2050 and 51 gives 1951. Negative years
    // and years from 100 on are returned unchanged.
    if (year >= 0 && year < 100)
        return year <= 50 ? year + 2000 : year + 1900;
    return year;
}

std::string TwoDigitText(long long value)
{
    std::string text = std::to_string(value);
    if (text.size() < 2)
        text.insert(0, 2 - text.size(), '0');
    return text;
}

std::string ReplaceAllText(std::string text, std::string_view oldText, std::string_view newText)
{
    // An empty oldText would be found at position 0 on every pass, so the text is returned
    // unchanged.
    if (oldText == newText || oldText.empty())
        return text;
    // Each search restarts from the beginning, so a replacement can form a new match: "aaa" with
    // "aa" replaced by "a" gives "aa", then "a".
    for (size_t at = text.find(oldText); at != std::string::npos; at = text.find(oldText))
        text.replace(at, oldText.size(), newText);
    return text;
}

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

size_t SkipDigits(std::string_view text, size_t pos)
{
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

std::string_view TrimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool TakeSign(std::string_view text, size_t& pos)
{
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-'))
        return false;
    return text[pos++] == '-';
}

// Reads the digits of an exponent, clamping what no number could need.
long long ClampedNumber(std::string_view digits)
{
    constexpr long long limit = 1'000'000'000'000'000;
    long long value = 0;
    for (const char c : digits)
        value = std::min(limit, value * 10 + (c - '0'));
    return value;
}

} // namespace

std::optional<DecimalParts> SplitDecimalNumber(std::string_view text)
{
    const std::string_view number = TrimBlanks(text);
    DecimalParts parts;
    size_t pos = 0;
    parts.negative = TakeSign(number, pos);
    const size_t intEnd = SkipDigits(number, pos);
    parts.intDigits = number.substr(pos, intEnd - pos);
    pos = intEnd;
    if (pos < number.size() && number[pos] == '.') {
        const size_t fracEnd = SkipDigits(number, pos + 1);
        parts.fracDigits = number.substr(pos + 1, fracEnd - pos - 1);
        pos = fracEnd;
    }
    // A lone point or sign with no digits on either side is no number. "5." and ".5" both pass.
    if (parts.intDigits.empty() && parts.fracDigits.empty())
        return std::nullopt;
    if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
        ++pos;
        const bool negativeExponent = TakeSign(number, pos);
        const size_t expEnd = SkipDigits(number, pos);
        // An exponent marker needs at least one digit after its optional sign, so "1e" and "1e+"
        // are refused.
        if (expEnd == pos)
            return std::nullopt;
        const long long exponent = ClampedNumber(number.substr(pos, expEnd - pos));
        parts.exponent = negativeExponent ? -exponent : exponent;
        pos = expEnd;
    }
    if (pos != number.size())
        return std::nullopt;
    return parts;
}

double TextToFloatDef(std::string_view text, double fallback)
{
    // The grammar check comes first because std::from_chars would accept a leading part of the
    // text, "inf" or "nan".
    if (!SplitDecimalNumber(text))
        return fallback;
    const std::string_view number = TrimBlanks(text);
    // std::from_chars rejects a leading plus, so it is dropped here. number is non-empty because
    // the grammar check passed. A value out of range, such as "1e400", sets an error code and so
    // gives fallback.
    const std::string_view unsigned_ = number.front() == '+' ? number.substr(1) : number;
    double value = 0;
    const auto result =
        std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), value);
    return result.ec == std::errc() ? value : fallback;
}

int TextToIntDef(std::string_view text, int fallback)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return fallback;
    std::string_view number = text.substr(first);
    if (number.front() == '+') {
        number.remove_prefix(1);
        // Without this check, "+-5" would parse as -5 once the plus is dropped.
        if (number.starts_with('-'))
            return fallback;
    }
    int value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // All of the rest must be consumed, so trailing blanks or letters give fallback, as does a
    // value outside int.
    const bool whole = result.ec == std::errc() && result.ptr == number.data() + number.size();
    return whole ? value : fallback;
}

std::string_view TrimText(std::string_view text)
{
    // Every byte up to 0x20 counts as blank. Bytes from 0x80 on, such as Windows-1251 letters, are
    // kept.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace kz

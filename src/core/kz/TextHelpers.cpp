#include "TextHelpers.h"

#include <charconv>

namespace kz {

std::string TextIf(bool flag, std::string_view text) {
    return flag ? std::string(text) : std::string();
}

std::string VariantText(std::optional<bool> value, std::string_view whenTrue,
                        std::string_view whenFalse) {
    return std::string(value.value_or(false) ? whenTrue : whenFalse);
}

std::string CutToken(std::string& text, char separator, bool cut) {
    const size_t at = text.find(separator);
    std::string token = text.substr(0, at);
    if (cut)
        text.erase(0, at == std::string::npos ? at : at + 1);
    return token;
}

std::string TextBefore(std::string_view text, std::string_view separator) {
    return std::string(text.substr(0, text.find(separator)));
}

int FullYearOf(Date date) {
    const int year = int(date.year());
    if (year >= 0 && year < 100)
        return year <= 50 ? year + 2000 : year + 1900;
    return year;
}

std::string TwoDigitText(long long value) {
    std::string text = std::to_string(value);
    if (text.size() < 2)
        text.insert(0, 2 - text.size(), '0');
    return text;
}

std::string ReplaceAllText(std::string text, std::string_view oldText, std::string_view newText) {
    if (oldText == newText || oldText.empty())
        return text;
    for (size_t at = text.find(oldText); at != std::string::npos; at = text.find(oldText))
        text.replace(at, oldText.size(), newText);
    return text;
}

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

size_t SkipDigits(std::string_view text, size_t pos) {
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// Checks the whole text against: sign? digits [. digits] [e sign? digits],
// with at least one mantissa digit.
bool IsDecimalNumber(std::string_view text) {
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const size_t intEnd = SkipDigits(text, pos);
    size_t mantissaDigits = intEnd - pos;
    pos = intEnd;
    if (pos < text.size() && text[pos] == '.') {
        const size_t fracEnd = SkipDigits(text, pos + 1);
        mantissaDigits += fracEnd - pos - 1;
        pos = fracEnd;
    }
    if (mantissaDigits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        const size_t expEnd = SkipDigits(text, pos);
        if (expEnd == pos)
            return false;
        pos = expEnd;
    }
    return pos == text.size();
}

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

double TextToFloatDef(std::string_view text, double fallback) {
    const std::string_view number = TrimBlanks(text);
    if (!IsDecimalNumber(number))
        return fallback;
    const std::string_view unsigned_ = number.front() == '+' ? number.substr(1) : number;
    double value = 0;
    const auto result =
        std::from_chars(unsigned_.data(), unsigned_.data() + unsigned_.size(), value);
    return result.ec == std::errc() ? value : fallback;
}

} // namespace kz

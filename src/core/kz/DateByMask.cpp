/*
 * Reads a date from text under a mask of the letters y, m and d. The text is first read by
 * position, the first run of each letter in the mask giving one number. If that fails, or the text
 * is longer than the mask, it is read as two or three dot-separated numbers in the order the
 * letters first appear. Both paths end in ExpandYear, which widens a two-digit year, and
 * ValidDate, which rejects impossible days.
 */
#include "DateByMask.h"

#include "TextHelpers.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace kz {
namespace {

constexpr int kNoNumber = -1;

int NumberOf(std::string_view digits)
{
    // Nine digits at most, so the value cannot overflow an int.
    if (digits.empty() || digits.size() > 9)
        return kNoNumber;
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return kNoNumber;
        value = value * 10 + (c - '0');
    }
    return value;
}

int ExpandYear(int year, int currentYear)
{
    // Years of three or more digits, and kNoNumber, pass unchanged; ValidDate refuses the latter.
    if (year < 0 || year >= 100)
        return year;
    // Puts a two-digit year into the hundred years starting at currentYear - 60. Example with
    // 2026: the pivot is 1966, so 70 gives 1970, 26 gives 1926 < 1966 and becomes 2026, and 65
    // becomes 2065.
    const int pivot = currentYear - 60;
    int full = year + pivot / 100 * 100;
    if (full < pivot)
        full += 100;
    return full;
}

std::optional<Date> ValidDate(int year, int month, int day)
{
    // The range check comes first so the chrono types receive values they can hold; ok() then
    // rejects days past the month's end, such as 30 February.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
        return std::nullopt;
    const Date date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                    std::chrono::day{static_cast<unsigned>(day)}};
    return date.ok() ? std::optional<Date>(date) : std::nullopt;
}

// The number under the run of `letter` that starts at `first` in the mask,
// blanks left out; kNoNumber when there are no characters or they are not
// all digits.
int NumberUnderRun(std::string_view mask, std::string_view text, size_t first, char letter)
{
    int value = 0;
    int digits = 0;
    for (size_t pos = first; pos < mask.size() && mask[pos] == letter; ++pos) {
        // Example: under mask "yymmdd" the text "26 305" gives month 3 from " 3" and day 5 from
        // "05".
        if (pos >= text.size() || text[pos] == ' ')
            continue;
        if (text[pos] < '0' || text[pos] > '9' || ++digits > 9)
            return kNoNumber;
        value = value * 10 + (text[pos] - '0');
    }
    return digits == 0 ? kNoNumber : value;
}

std::optional<Date> ReadByPositions(std::string_view mask, std::string_view text, int currentYear)
{
    // Only a letter's first run counts.
    auto part = [&](char letter, int missing) {
        const size_t first = FindByte(mask, letter);
        return first == std::string_view::npos ? missing
                                               : NumberUnderRun(mask, text, first, letter);
    };
    // A missing year means the current one and a missing day the first. A missing month stays 0,
    // which ValidDate refuses, so a mask without m never reads by positions.
    const int year = part('y', currentYear);
    const int month = part('m', 0);
    const int day = part('d', 1);
    return ValidDate(ExpandYear(year, currentYear), month, day);
}

std::optional<std::vector<int>> SeparatedNumbers(std::string_view text)
{
    std::vector<int> numbers;
    size_t start = 0;
    while (true) {
        const size_t dot = text.find('.', start);
        std::string_view piece =
            text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        const size_t first = piece.find_first_not_of(' ');
        // Trims blanks on both sides; a piece of only blanks becomes empty and fails NumberOf.
        piece = first == std::string_view::npos
                    ? std::string_view()
                    : piece.substr(first, piece.find_last_not_of(' ') - first + 1);
        const int number = NumberOf(piece);
        // A fourth piece, an empty piece as in "1..2", or a non-digit ends the read.
        if (number == kNoNumber || numbers.size() == 3)
            return std::nullopt;
        numbers.push_back(number);
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    if (numbers.size() < 2)
        return std::nullopt;
    return numbers;
}

// Letters y, m, d in the order of their first appearance in the mask.
std::string LetterOrder(std::string_view mask)
{
    // A letter missing from the mask is found at npos and so sorts last.
    std::array<std::pair<size_t, char>, 3> found{
        {{mask.find('y'), 'y'}, {mask.find('m'), 'm'}, {mask.find('d'), 'd'}}};
    std::sort(found.begin(), found.end());
    std::string order;
    for (const auto& [pos, letter] : found)
        order += letter;
    return order;
}

std::optional<Date> ReadSeparated(std::string_view mask, std::string_view text, int currentYear)
{
    const auto numbers = SeparatedNumbers(text);
    if (!numbers)
        return std::nullopt;
    std::string order = LetterOrder(mask);
    // With two numbers the year is dropped from the order and stays currentYear. Example with mask
    // "dd.mm.yy": "5.3" gives 5 March of the current year, and "5.3.26" gives 5 March 2026 when
    // the current year is 2026.
    if (numbers->size() == 2)
        order.erase(order.find('y'), 1);
    int year = currentYear;
    int month = 0;
    int day = 0;
    for (size_t i = 0; i < numbers->size(); ++i) {
        const int value = (*numbers)[i];
        (order[i] == 'y' ? year : order[i] == 'm' ? month : day) = value;
    }
    return ValidDate(ExpandYear(year, currentYear), month, day);
}

} // namespace

std::optional<Date> DateByMask(std::string_view mask, std::string_view text, int currentYear)
{
    if (text.empty())
        return kEmptyDate;
    // The lowered mask lives in a fixed 16-byte buffer, so longer masks are refused outright.
    char lower[16];
    if (mask.size() > sizeof lower)
        return std::nullopt;
    for (size_t i = 0; i < mask.size(); ++i)
        lower[i] = (mask[i] >= 'A' && mask[i] <= 'Z') ? static_cast<char>(mask[i] + 32) : mask[i];
    const std::string_view lowerMask(lower, mask.size());
    if (text.size() <= mask.size())
        if (auto date = ReadByPositions(lowerMask, text, currentYear))
            return date;
    return ReadSeparated(lowerMask, text, currentYear);
}

} // namespace kz

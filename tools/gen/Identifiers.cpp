/*
 * Builds random IINs, BINs and accounts whose checks hold, drawing each digit through Draw so that
 * a seed gives the same numbers on every machine. An IIN or BIN is a prefix padded with random
 * digits to eleven, plus a weighted mod-11 check digit; digits are redrawn whenever no check digit
 * exists. An account gets IBAN-style mod-97 check digits.
 */
#include "Identifiers.h"

#include "Draw.h"

namespace mt102gen {

namespace {

std::string RandomDigits(int count, std::mt19937& random)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += char('0' + Draw(random, 0, 9));
    return digits;
}

// The twelfth digit of an IIN/BIN, or -1 when no digit can be right.
int CheckDigit(std::string_view first11)
{
    // The first pass weighs the digits 1 to 11. The second shifts them by two, giving weights 3 to
    // 11 and then 1 and 2. A remainder of 10 in both passes means no check digit fits.
    for (const int shift : {0, 2}) {
        int sum = 0;
        for (int i = 0; i < 11; ++i)
            sum += ((i + shift) % 11 + 1) * (first11[size_t(i)] - '0');
        if (sum % 11 != 10)
            return sum % 11;
    }
    return -1;
}

// Appends random digits to `prefix` up to 11 and a check digit that fits.
std::string CompleteIdentifier(std::string_view prefix, std::mt19937& random)
{
    // The prefix must be at most 11 characters. The loop redraws the remaining digits until
    // CheckDigit accepts them.
    for (;;) {
        const std::string first11 =
            std::string(prefix) + RandomDigits(11 - int(prefix.size()), random);
        const int check = CheckDigit(first11);
        if (check >= 0)
            return first11 + char('0' + check);
    }
}

int Mod97(std::string_view digits)
{
    int remainder = 0;
    for (const char d : digits)
        remainder = (remainder * 10 + (d - '0')) % 97;
    return remainder;
}

std::string AsIbanDigits(std::string_view text)
{
    std::string digits;
    for (const char c : text)
        digits += (c >= '0' && c <= '9') ? std::string(1, c) : std::to_string(c - 55);
    return digits;
}

} // namespace

std::string MakeIin(std::string_view yymmdd, char centuryDigit, std::mt19937& random)
{
    return CompleteIdentifier(std::string(yymmdd) + centuryDigit, random);
}

std::string MakeBin(std::string_view yymm, std::mt19937& random)
{
    return CompleteIdentifier(std::string(yymm) + "40", random);
}

std::string MakeIik(std::string_view bankCode, std::mt19937& random)
{
    const std::string account = std::string(bankCode) + RandomDigits(13, random);
    // Moving "KZ00" to the end and taking 98 minus the mod-97 remainder gives the two check
    // digits, from 02 to 98; a value below 10 is written with a leading '0'.
    const int check = 98 - Mod97(AsIbanDigits(account + "KZ00"));
    return "KZ" + std::string(1, char('0' + check / 10)) + char('0' + check % 10) + account;
}

} // namespace mt102gen

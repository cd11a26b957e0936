// Compares the account check with an independent IBAN validator
// (Debian's python3-stdnum) over generated Kazakh account numbers.
#include "kz/IikCheck.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace {

const char* const kPython = "/usr/bin/python3";

// Folds the remainder in after every digit, with each letter counted as its two-digit value (A is
// 10, Z is 35), so the running value never outgrows an int.
int Mod97(const std::string& text)
{
    int remainder = 0;
    for (const char c : text) {
        const std::string digits =
            (c >= '0' && c <= '9') ? std::string(1, c) : std::to_string(int(c) - 55);
        for (const char d : digits)
            remainder = (remainder * 10 + (d - '0')) % 97;
    }
    return remainder;
}

std::string WithCheckDigits(const std::string& bban)
{
    // The country code and 00 go to the end, as IBAN checking moves the first four characters
    // there; 98 minus a remainder of 0 to 96 gives 02 to 98, padded to two digits.
    const int check = 98 - Mod97(bban + "KZ00");
    return "KZ" + std::string(check < 10 ? "0" : "") + std::to_string(check) + bban;
}

// Three digits, then thirteen characters drawn from the full alphabet about a third of the time
// and from digits otherwise: 16 characters, 20 with KZ and the check digits.
std::string RandomBban(std::mt19937& rng)
{
    static const std::string kAlnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::uniform_int_distribution<size_t> digit(0, 9);
    std::uniform_int_distribution<size_t> alnum(0, kAlnum.size() - 1);
    std::string bban;
    for (int i = 0; i < 3; ++i)
        bban += kAlnum[digit(rng)];
    for (int i = 0; i < 13; ++i)
        bban += kAlnum[rng() % 3 == 0 ? alnum(rng) : digit(rng)];
    return bban;
}

// A valid number changed in one of the ways a clerk or a bank's program errs.
std::string Mutated(std::string value, std::mt19937& rng)
{
    // Positions 4 to 19 are the part after KZ and the check digits.
    std::uniform_int_distribution<size_t> body(4, 19);
    const size_t at = body(rng);
    switch (rng() % 7) {
    case 0:
        // Adding 1 to 9 modulo 10 always changes a digit; a letter at that place becomes a digit.
        value[at] = char('0' + (value[at] - '0' + 1 + rng() % 9) % 10);
        break;
    case 1:
        // At the last position the swap goes backward to stay inside the string.
        std::swap(value[at], value[at == 19 ? 18 : at + 1]);
        break;
    case 2:
        // Rewrites one check digit at random, which may leave it as it was.
        value[2 + rng() % 2] = char('0' + rng() % 10);
        break;
    case 3:
        value[at] = char(std::tolower(static_cast<unsigned char>(value[at])));
        break;
    case 4:
        value[7 + rng() % 13] = "IQO"[rng() % 3];
        break;
    case 5:
        value[at] = " -/."[rng() % 4];
        break;
    default:
        // Dropping a character leaves a value 19 characters long.
        value.erase(at, 1);
        break;
    }
    return value;
}

// Values on which the check differs from a plain IBAN validation on purpose.
bool DeliberatelyDifferent(const std::string& value)
{
    // Lower case anywhere, any character below '0' after the check digits, and I, Q or O from
    // position 7 on mark a value to leave out of the comparison.
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (std::islower(static_cast<unsigned char>(c)) || (i >= 4 && c < '0'))
            return true;
        if (i >= 7 && (c == 'I' || c == 'Q' || c == 'O'))
            return true;
    }
    return false;
}

bool StdnumAvailable()
{
    const std::string probe = std::string(kPython) + " -c 'import stdnum.iban' 2>/dev/null";
    // The probe runs only when the interpreter exists, and succeeds only if stdnum.iban imports.
    return std::filesystem::exists(kPython) && std::system(probe.c_str()) == 0;
}

std::vector<bool> StdnumVerdicts(const std::vector<std::string>& values)
{
    const auto input = std::filesystem::temp_directory_path() / "iik-cross-check.txt";
    {
        std::ofstream out(input);
        for (const auto& value : values)
            out << value << '\n';
    }
    // Splitting on newlines and dropping the last empty piece makes Python print one verdict per
    // value.
    const std::string command = std::string(kPython) +
                                " -c 'import sys, stdnum.iban as i\n"
                                "for v in open(sys.argv[1]).read().split(\"\\n\")[:-1]:"
                                " print(1 if i.is_valid(v) else 0)' " +
                                input.string();
    std::vector<bool> verdicts;
    FILE* pipe = popen(command.c_str(), "r");
    // Only the characters 0 and 1 are kept, so verdicts line up with values by index, which the
    // size assertion below confirms.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe))
        if (c == '0' || c == '1')
            verdicts.push_back(c == '1');
    pclose(pipe);
    std::filesystem::remove(input);
    return verdicts;
}

} // namespace

TEST(IikCrossCheck, AgreesWithStdnumIban)
{
    if (!StdnumAvailable())
        GTEST_SKIP() << "python3-stdnum is not installed for " << kPython
                     << " (./test installs it)";
    // A fixed seed makes the same 6000 values on every run, so a failure can be reproduced.
    std::mt19937 rng(1048);
    std::vector<std::string> values;
    for (int i = 0; i < 3000; ++i) {
        const std::string valid = WithCheckDigits(RandomBban(rng));
        values.push_back(valid);
        values.push_back(Mutated(valid, rng));
    }
    const std::vector<bool> reference = StdnumVerdicts(values);
    ASSERT_EQ(reference.size(), values.size());

    int compared = 0;
    int valid = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (DeliberatelyDifferent(values[i]))
            continue;
        ++compared;
        valid += reference[i];
        EXPECT_EQ(kz::CheckIik(values[i]).valid, reference[i]) << values[i];
    }
    std::cout << "Compared " << compared << " account numbers with stdnum (" << valid << " valid), "
              << values.size() - compared << " deliberate differences skipped\n";
    // More than half of the 6000 values must be compared, so the filter cannot swallow the sample.
    EXPECT_GT(compared, 3000);
}

/*
 * Stores and checks the digests of replayed inputs. StoredLine packs one input's per-variant
 * columns into a line of distinct digests with bit masks, and WriteExpected writes such lines
 * under a comment. ExpectedDigests loads those lines by input name. Compare rebuilds each input's
 * stored line and matches it against the loaded one. VariantDigests unpacks a stored line back
 * into per-variant digests, so that DescribeChange can show which variants moved.
 */
#include "ExpectedDigests.h"

#include "ReplayVariants.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <stdexcept>

namespace replay {

namespace {

// At most this many inputs are listed per kind of difference; the totals still count all of them.
constexpr int kShownInputs = 20;
constexpr int kShownVariants = 3;

std::string Hex(std::uint64_t value)
{
    char text[20];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(value));
    return text;
}

std::string StoredDigest(std::string columns)
{
    // The columns of a digest are tab-separated, but tabs split the groups of a stored line, so
    // they are turned into '|'.
    std::replace(columns.begin(), columns.end(), '\t', '|');
    return columns;
}

// The digest of every variant from a stored line; empty where it names none.
std::vector<std::string> VariantDigests(const std::string& line)
{
    std::vector<std::string> digests(AllVariants().size());
    size_t start = line.find('\t');
    while (start != std::string::npos) {
        const size_t end = line.find('\t', start + 1);
        const std::string group = line.substr(start + 1, end - start - 1);
        // The last '@' is used because the digest text itself may hold an '@'. For example, "A@5"
        // gives the mask 5, so variants 0 and 2 get "A".
        const size_t at = group.rfind('@');
        const std::uint64_t mask = std::stoull(group.substr(at + 1), nullptr, 16);
        for (size_t i = 0; i < digests.size(); ++i)
            if ((mask >> i) & 1U)
                digests[i] = group.substr(0, at);
        start = end;
    }
    return digests;
}

void DescribeChange(const InputDigests& input, const std::string& expectedLine, std::ostream& out)
{
    const std::vector<std::string> expected = VariantDigests(expectedLine);
    int shown = 0;
    for (size_t i = 0; i < input.columns.size() && shown < kShownVariants; ++i) {
        const std::string got = StoredDigest(input.columns[i]);
        // Only the variants whose digest moved are shown, at most three per input.
        if (got == expected[i])
            continue;
        out << "    " << AllVariants()[i].name << ": expected " << expected[i] << "\n"
            << "    " << std::string(AllVariants()[i].name.size(), ' ') << "  got      " << got
            << "\n";
        ++shown;
    }
}

} // namespace

std::string StoredLine(const InputDigests& input)
{
    std::vector<std::string> groups;
    std::vector<std::uint64_t> masks;
    for (size_t i = 0; i < input.columns.size(); ++i) {
        const std::string digest = StoredDigest(input.columns[i]);
        // Groups keep the order in which digests first appear. For example, the columns A, B, A
        // give "name\tA@5\tB@2".
        const size_t group =
            size_t(std::find(groups.begin(), groups.end(), digest) - groups.begin());
        if (group == groups.size()) {
            groups.push_back(digest);
            masks.push_back(0);
        }
        // Bit i refers to position i in AllVariants(), so reordering the variants changes every
        // stored line.
        masks[group] |= std::uint64_t{1} << i;
    }
    std::string line = input.name;
    for (size_t g = 0; g < groups.size(); ++g)
        line += '\t' + groups[g] + '@' + Hex(masks[g]);
    return line;
}

ExpectedDigests::ExpectedDigests(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            m_lines[line.substr(0, line.find('\t'))] = line;
}

bool ExpectedDigests::Compare(const std::vector<InputDigests>& inputs, std::ostream& out) const
{
    int changed = 0;
    int added = 0;
    std::set<std::string> replayed;
    for (const InputDigests& input : inputs) {
        replayed.insert(input.name);
        const auto expected = m_lines.find(input.name);
        if (expected == m_lines.end()) {
            if (added++ < kShownInputs)
                out << "not in the expected file: " << input.name << "\n";
            continue;
        }
        // Comparing the whole rebuilt line checks every variant at once. Per-variant detail is
        // worked out only for inputs that differ.
        if (StoredLine(input) == expected->second)
            continue;
        if (changed++ < kShownInputs) {
            out << "differs: " << input.name << "\n";
            DescribeChange(input, expected->second, out);
        }
    }
    int gone = 0;
    // An expected input that no replayed input named counts as gone.
    for (const auto& [name, line] : m_lines)
        if (!replayed.contains(name) && gone++ < kShownInputs)
            out << "expected but not replayed: " << name << "\n";
    out << inputs.size() << " inputs replayed: " << changed << " differ, " << added
        << " not expected, " << gone << " expected but missing\n";
    return changed == 0 && added == 0 && gone == 0;
}

void WriteExpected(const std::filesystem::path& file, const std::string& comment,
                   const std::vector<InputDigests>& inputs)
{
    std::ofstream out(file, std::ios::binary);
    // The comment is written as given. On reading back, only its lines starting with '#' are
    // skipped.
    out << comment;
    for (const InputDigests& input : inputs)
        out << StoredLine(input) << "\n";
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace replay

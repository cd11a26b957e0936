#pragma once

#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace replay {

// The digests of one input under every variant, in the order of AllVariants().
struct InputDigests {
    std::string name;
    std::vector<std::string> columns;
};

// The stored form of an input's digests: its name, then each distinct digest
// once with the variants that gave it ("digest@mask", the mask in hex, bit i
// for variant i). Most switches change nothing for most files, so this keeps
// the expected file small.
std::string StoredLine(const InputDigests& input);

// The expected file: comment lines (#) and one stored line per input.
class ExpectedDigests {
public:
    explicit ExpectedDigests(const std::filesystem::path& file);

    // Writes to `out` what differs from the inputs, in their order, then the
    // stored inputs no longer replayed; false when anything differs.
    bool Compare(const std::vector<InputDigests>& inputs, std::ostream& out) const;

private:
    std::map<std::string, std::string> m_lines; // by input name
};

// Writes the expected file for `inputs`, headed by `comment`.
void WriteExpected(const std::filesystem::path& file, const std::string& comment,
                   const std::vector<InputDigests>& inputs);

} // namespace replay

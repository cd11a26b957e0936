#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mt102gen {

// The lines of a generated message (Windows-1251, without line ends), with
// the few edits that inject faults. Positions are found from the first line
// beginning with a prefix, searching on from a given line.
class MessageLines {
public:
    void Add(std::string line) { m_lines.push_back(std::move(line)); }

    // Index of the first line from `from` on that begins with `prefix`; throws when none does.
    size_t Find(std::string_view prefix, size_t from = 0) const;
    size_t FirstEntry() const { return Find(":21:"); }

    std::string& At(size_t index) { return m_lines[index]; }
    // Replaces what follows `prefix` on its first line from `from` on.
    void ReplaceValue(std::string_view prefix, std::string_view value, size_t from = 0);
    void InsertAt(size_t index, std::string line);
    void Remove(size_t index);

    // The lines joined, each followed by CR LF.
    std::string Joined() const;

private:
    std::vector<std::string> m_lines;
};

} // namespace mt102gen

#pragma once

#include <string>
#include <string_view>

namespace swift {

// Reads a file held in memory line by line, as a text file is read: a line
// ends at LF or CR LF, a CR not followed by LF is dropped from the line, and a
// Ctrl-Z where a line would begin ends the file.
class LineReader {
public:
    explicit LineReader(std::string_view buffer) : m_buffer(buffer) {}

    bool AtEnd() const;
    // The next line without its end; the empty text at the end of the file.
    // Valid until the next call.
    std::string_view ReadLine();

private:
    std::string_view m_buffer;
    size_t m_pos = 0;
    std::string m_scratch; // a line that had lone CRs, without them
};

} // namespace swift

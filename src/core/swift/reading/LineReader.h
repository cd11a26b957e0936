#pragma once

#include "ControlSum.h"

#include <string>
#include <string_view>

namespace swift {

// Reads a file held in memory line by line, as a text file is read: a line
// ends at LF or CR LF, a CR not followed by LF is dropped from the line, and a
// Ctrl-Z where a line would begin ends the file.
//
// Given a hash, for a buffer whose lines all end with CR LF (ScanContent's
// crLfLines), it also feeds the hash every byte it passes, line ends
// included, while the lines are worked on: the control sum in the same pass.
class LineReader {
public:
    explicit LineReader(std::string_view buffer, ElfHash* hash = nullptr)
        : m_buffer(buffer), m_hash(hash)
    {
    }

    bool AtEnd() const { return m_pos >= m_buffer.size() || m_buffer[m_pos] == kCtrlZ; }
    // The next line without its end; the empty text at the end of the file.
    // Valid until the next call.
    std::string_view ReadLine();
    // Whether the last line read was put together apart from the buffer.
    bool LastLineIsCopy() const { return m_lastIsCopy; }
    // Feeds the hash with the bytes not yet passed.
    void HashRest() const;

private:
    static constexpr char kCtrlZ = '\x1A';

    std::string_view m_buffer;
    ElfHash* m_hash;
    size_t m_pos = 0;
    bool m_lastIsCopy = false;
    std::string m_scratch; // a line that had lone CRs, without them
};

} // namespace swift

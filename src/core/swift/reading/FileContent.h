#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace swift {

// What one pass over the bytes of a file tells.
struct ContentScan {
    std::size_t contentSize = 0; // bytes before the first NUL: those of the whole-content form
    std::size_t lineFeeds = 0;   // LF bytes in the whole buffer
    bool dosMarkers = false;     // one of the DOS marker bytes among the content's
    bool holdsTab = false;       // a TAB anywhere
    // No NUL, and every line ends with CR LF, the last one too: the
    // whole-content form is the bytes as they stand.
    bool crLfLines = false;
};

ContentScan ScanContent(std::string_view buffer);

// The bytes the whole-content form is made of: everything before the first NUL.
// The form itself ends every line (LF, CR LF or CR) with CR LF; that changes
// neither which bytes occur nor the first two bytes, so the code-page tests
// look at these bytes directly.
std::string_view ContentBytes(std::string_view buffer);

// Calls `onLine` with every line of `text`; a line ends at LF, CR LF or CR,
// and a last line without an end counts as well.
template <typename OnLine> void ForEachTextLine(std::string_view text, OnLine&& onLine)
{
    // The next CR and LF are each looked for again only once passed.
    size_t nextCr = text.find('\r');
    size_t nextLf = text.find('\n');
    size_t pos = 0;
    while (pos < text.size()) {
        if (nextCr < pos)
            nextCr = text.find('\r', pos);
        if (nextLf < pos)
            nextLf = text.find('\n', pos);
        const size_t end = std::min({nextCr, nextLf, text.size()});
        onLine(text.substr(pos, end - pos));
        pos = end;
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
    }
}

// Control sum of the whole-content form of `buffer`, built without copying it.
std::uint32_t ContentControlSum(std::string_view buffer);

} // namespace swift

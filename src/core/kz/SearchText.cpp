#include "SearchText.h"

#include "CaseFold.h"

namespace kz {
namespace {

// Compares the characters of `text` from 1-based `start` with `findText`;
// a match cut short by the end of the text compares only what is there.
bool MatchesAt(std::string_view findText, std::string_view text, int start)
{
    if (start < 1 || static_cast<size_t>(start) > text.size() + 1)
        return false;
    const std::string_view window = text.substr(static_cast<size_t>(start - 1), findText.size());
    if (window.size() != findText.size())
        return false;
    for (size_t i = 0; i < window.size(); ++i)
        if (UpperCp1251(static_cast<unsigned char>(window[i])) !=
            UpperCp1251(static_cast<unsigned char>(findText[i])))
            return false;
    return true;
}

} // namespace

int SearchText(std::string_view findText, std::string_view text, int fromPos, int toPos)
{
    const int length = static_cast<int>(findText.size());
    if (toPos >= fromPos) {
        for (int p = fromPos; p <= toPos - length + 1; ++p)
            if (MatchesAt(findText, text, p))
                return p;
        return 0;
    }
    for (int p = fromPos - length + 1; p >= toPos; --p)
        if (MatchesAt(findText, text, p))
            return p;
    return 0;
}

} // namespace kz

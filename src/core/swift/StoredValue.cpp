/*
 * Packs a field text with its line number as text, a TAB and the number, and splits that form
 * back. For example ("ABC", 12) gives ABC, a TAB and 12, whose ValueText is "ABC" and whose LineNo
 * is "12".
 */
#include "StoredValue.h"

namespace swift {

std::string StoredValue(std::string_view text, int lineNo)
{
    std::string stored(text);
    stored += '\t';
    stored += std::to_string(lineNo);
    return stored;
}

std::string_view ValueText(std::string_view stored)
{
    const size_t tab = stored.find('\t');
    return tab == std::string_view::npos ? std::string_view() : stored.substr(0, tab);
}

std::string_view LineNo(std::string_view stored)
{
    const size_t tab = stored.find('\t');
    return tab == std::string_view::npos ? stored : stored.substr(tab + 1);
}

} // namespace swift

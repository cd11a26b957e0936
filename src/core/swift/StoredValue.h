#pragma once

#include <string>
#include <string_view>

namespace swift {

// A field value as the reader keeps it: the field's text, a TAB, and the
// number of the file line on which the field stood.
std::string StoredValue(std::string_view text, int lineNo);

// The text before the first TAB; empty when there is no TAB (an absent field).
std::string_view ValueText(std::string_view stored);

// The text after the first TAB; all of it when there is no TAB.
std::string_view LineNo(std::string_view stored);

} // namespace swift

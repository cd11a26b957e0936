#pragma once

#include "ContentCheck.h"

#include <string>
#include <string_view>

namespace swift {

// Tests a Windows-1251 text against the permitted characters: the letters
// (Russian, Kazakh, quotes, hyphen, apostrophes, blank) and, with
// `digitsAllowed`, also digits and a few signs. Reports the characters found
// outside under the code `kind` + "01", the message ending in `tail`, and
// answers whether there were any.
bool CheckChars(const ContentCheck& check, std::string_view text, std::string_view kind,
                bool digitsAllowed, std::string_view tail);

// The two halves of CheckChars, for callers that build the tail only when
// needed: the list text of the characters outside the set (empty when there
// are none), and its report.
std::string ForbiddenCharList(std::string_view text, bool digitsAllowed);
void ReportForbiddenChars(const ContentCheck& check, std::string_view kind, const std::string& list,
                          std::string_view tail);

} // namespace swift

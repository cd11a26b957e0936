#pragma once

#include "swift/reading/ErrorJournal.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace swift {

// Joins the pieces of an error message.
std::string MessageText(std::initializer_list<std::string_view> pieces);

// Adds the error `message` followed by the field code and the quoted value:
// "{message}{fieldCode} - \"{value}\"".
void AddValueError(ErrorJournal& journal, std::string_view errorCode, std::string_view message,
                   std::string_view fieldCode, std::string_view value);

} // namespace swift

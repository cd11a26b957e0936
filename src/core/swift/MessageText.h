#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace swift {

// Joins the pieces of an error message.
std::string MessageText(std::initializer_list<std::string_view> pieces);

// " | Строка № ", which most messages put before the line number (in 1251).
const std::string& LineMark();

} // namespace swift

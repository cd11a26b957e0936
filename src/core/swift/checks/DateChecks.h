#pragma once

#include "ContentCheck.h"

#include <string_view>

namespace swift {

// A date written as YYMMDD, not later than today.
void CheckDate(const ContentCheck& check, std::string_view valueText,
               const FieldDescriptor& descriptor);

// A contribution period written as MMYYYY, from 1990 to ten years ahead.
void CheckPeriod(const ContentCheck& check, std::string_view valueText);

} // namespace swift

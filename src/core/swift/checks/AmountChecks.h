#pragma once

#include "ContentCheck.h"

#include <string_view>

namespace swift {

// A list amount with its currency (":32B:"): "KZT", a comma, an amount above
// 0. Positive amounts are added to the list total, whatever the currency.
void CheckAmount(const ContentCheck& check, std::string_view valueText,
                 const FieldDescriptor& descriptor);

// The ":32A:" total of the header part: date, "KZT", an amount above 0 that
// equals the list total exactly.
void CheckTotal(const ContentCheck& check);

} // namespace swift

#pragma once

#include "ContentCheck.h"

namespace swift {

// Every list entry against the field table, under its entry number: missing
// mandatory fields, a period given in both parts, the values of the entry
// number, amount, person, period, RNN and IIN, and fields the list part may
// not hold.
void CheckListPart(const ContentCheck& check);

} // namespace swift

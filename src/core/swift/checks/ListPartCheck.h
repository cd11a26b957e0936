#pragma once

#include "ContentCheck.h"

namespace swift {

// Every list entry against the field table, under its entry number: missing
// mandatory fields, a field given in both parts, the values by the rule
// table, and fields the list part may not hold.
void CheckListPart(const ContentCheck& check);

} // namespace swift

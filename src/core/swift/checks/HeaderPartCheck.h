#pragma once

#include "ContentCheck.h"

namespace swift {

// The header part against the field table: marks which header fields it
// holds, reports missing mandatory ones, checks each value by the rule table,
// and reports every header field the table does not allow there.
void CheckHeaderPart(const ContentCheck& check);

} // namespace swift

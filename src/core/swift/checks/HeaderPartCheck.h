#pragma once

#include "ContentCheck.h"

namespace swift {

// The header part against the field table: marks which header fields it
// holds, reports missing mandatory ones, checks each value by its code, and
// reports every header field the table does not allow there.
void CheckHeaderPart(const ContentCheck& check);

// The ":50:" line: "/C/" or "/D/" followed by the payer's account.
void CheckPayerAccount(const ContentCheck& check, const FieldDescriptor& descriptor);

} // namespace swift

#pragma once

#include "ContentCheck.h"
#include "swift/reading/FieldValue.h"

#include <string_view>

namespace swift {

// An RNN is no longer accepted anywhere: a field the table still lists for it
// is an error wherever it stands. `stored` is the field's stored value.
void ReportRnnField(const ContentCheck& check, const FieldValue& stored);

} // namespace swift

#pragma once

#include "NameValueList.h"

#include <vector>

namespace swift {

// The fields of a payment file as the structure reading files them: the
// header part, and one list per list entry in file order. Values are stored
// values (text, TAB, line number), in the file's own bytes.
struct ParsedMessage {
    NameValueList header;
    std::vector<NameValueList> entries;
};

} // namespace swift

#pragma once

#include "kz/Clock.h"

#include <string_view>

namespace swift {

// Counts coded errors per day and code (the error statistics table).
class ErrorStatsSink {
public:
    virtual ~ErrorStatsSink() = default;
    // One error with `code` found on `day`; `text` is its whole message, of
    // which the statistics keep the part before the first "-".
    virtual void CountError(std::string_view code, std::string_view text, kz::Date day) = 0;
};

} // namespace swift

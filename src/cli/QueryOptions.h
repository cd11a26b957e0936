#pragma once

#include "kz/Clock.h"
#include "payments/PaymentQuery.h"

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// Whether `name` is one of the search options of `find`.
bool IsQueryOption(std::string_view name);

// Sets the field of `query` that the search option `name` stands for; the
// complaint about `value` (UTF-8), empty when it is right.
std::string SetQueryField(payments::PaymentQuery& query, std::string_view name,
                          const std::string& value);

// The complaint about the search as a whole, empty when none.
std::string QueryMismatch(const payments::PaymentQuery& query);

} // namespace cli

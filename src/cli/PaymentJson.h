#pragma once

#include "payments/PaymentQuery.h"

#include <ostream>
#include <vector>

namespace cli {

// The entries `find` found as a UTF-8 JSON array, one object a line, each
// with its file, verdict, day received, sender, payment number and the
// entry's fields; an amount keeps its exact decimal text.
void PrintPaymentJson(const std::vector<payments::FoundPayment>& found, std::ostream& out);

} // namespace cli

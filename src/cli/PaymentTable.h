#pragma once

#include "payments/PaymentQuery.h"

#include <filesystem>
#include <ostream>
#include <vector>

namespace cli {

// The entries `find` found as a table for a terminal: UTF-8, columns aligned
// by characters, each file shown by its path within `programDir`; the last
// line tells how many entries there are and their total.
void PrintPaymentTable(const std::vector<payments::FoundPayment>& found,
                       const std::filesystem::path& programDir, std::ostream& out);

} // namespace cli

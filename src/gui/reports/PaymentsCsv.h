#pragma once

#include "payments/PaymentQuery.h"

#include <string>
#include <vector>

namespace gui {

// Found payments as a CSV file that a Russian Excel opens directly: a header
// row, ";" between fields, amounts with a decimal comma, lines ending in
// CR LF, Windows-1251 text with the Kazakh letters on their KZ-1048 bytes.
// A field with ";", a quote or a line break is quoted. Identifiers and
// periods are written as text formulas (="022026"), which Excel keeps as
// typed: read as numbers they lose their leading zeros and their last digits.
std::string PaymentsCsv(const std::vector<payments::FoundPayment>& rows);

} // namespace gui

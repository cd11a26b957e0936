#pragma once

#include "payments/PaymentQuery.h"

#include <QString>
#include <vector>

namespace gui {

// Found payments as the text of a printed report: a table in columns as
// wide as their longest cell (the long names cut), then `summary`.
QString PaymentsReportText(const std::vector<payments::FoundPayment>& rows, const QString& summary);

} // namespace gui

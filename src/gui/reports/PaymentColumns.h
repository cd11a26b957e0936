#pragma once

#include "payments/PaymentQuery.h"

#include <QString>
#include <string_view>

namespace gui {

// The columns of a found payment, as the search window shows them and as
// they are exported and printed.
enum PaymentColumn {
    kReceivedColumn,
    kFileColumn,
    kStatusColumn,
    kSenderColumn,
    kSenderIdnColumn,
    kEntryColumn,
    kIinColumn,
    kFullNameColumn,
    kAmountColumn,
    kPeriodColumn,
    kPaymentColumnCount
};

QString PaymentColumnTitle(int column);

// The cell as the clerk reads it: dates dd.mm.yyyy, amounts with a decimal
// comma, the file by the name it came under.
QString PaymentCell(const payments::FoundPayment& payment, int column);

// "8500.00" as Russian users write it: "8500,00".
QString WithDecimalComma(std::string_view amount);

} // namespace gui

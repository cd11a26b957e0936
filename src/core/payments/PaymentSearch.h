#pragma once

#include "PaymentQuery.h"
#include "Sqlite.h"

#include <vector>

namespace payments {

// The search of the index: the look-up tables narrow the files when an IIN
// or a surname is asked, the files' own columns their sender and day; then
// the entries of each file left are matched one by one. A file no longer at
// its path is left out.
std::vector<FoundPayment> FindPayments(SqliteConnection& db, const PaymentQuery& query);

} // namespace payments

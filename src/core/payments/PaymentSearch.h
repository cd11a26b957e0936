#pragma once

#include "KeyRuns.h"
#include "PaymentQuery.h"
#include "Sqlite.h"

#include <vector>

namespace payments {

// The search of the index: the look-up narrows the files when an IIN or a
// surname is asked, else every file of the days asked is looked at; the
// entries of each file are then matched one by one. A file no longer at its
// path is left out.
std::vector<FoundPayment> FindPayments(SqliteConnection& db, KeyRuns& keys,
                                       const PaymentQuery& query);

} // namespace payments

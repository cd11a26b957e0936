/*
 * Runs the header checks, then the list checks, then the total check; the total check runs with
 * entry number 0, outside every list entry.
 */
#include "ContentCheck.h"

#include "AmountChecks.h"
#include "HeaderPartCheck.h"
#include "ListPartCheck.h"

namespace swift {

void RunContentChecks(const ContentCheck& check)
{
    CheckHeaderPart(check);
    CheckListPart(check);
    check.journal.SetEntryNo(0);
    CheckTotal(check);
}

} // namespace swift

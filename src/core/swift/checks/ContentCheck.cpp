#include "ContentCheck.h"

#include "AmountChecks.h"
#include "HeaderPartCheck.h"
#include "ListPartCheck.h"

namespace swift {

void RunContentChecks(const ContentCheck& check)
{
    // One reading of the clock serves every date of the file.
    const kz::FixedClock now(check.clock.Now());
    const ContentCheck pinned{check.message, check.fields, check.journal, check.options,
                              now,           check.isWin,  check.refused, check.listTotal};
    CheckHeaderPart(pinned);
    CheckListPart(pinned);
    pinned.journal.SetEntryNo(0);
    CheckTotal(pinned);
}

} // namespace swift

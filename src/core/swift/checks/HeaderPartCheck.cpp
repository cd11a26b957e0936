/*
 * Runs the header part through PartFields under entry number 0, unless refused.
 */
#include "HeaderPartCheck.h"

#include "PartFields.h"

namespace swift {

void CheckHeaderPart(const ContentCheck& check)
{
    if (check.refused)
        return;
    check.journal.SetEntryNo(0);
    PartFields(check, Part::Header).Check(check.message.Header());
}

} // namespace swift

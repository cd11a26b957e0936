/*
 * Checks each list entry with one PartFields, numbering entries from 1 so every finding names its
 * entry.
 */
#include "ListPartCheck.h"

#include "PartFields.h"

namespace swift {

void CheckListPart(const ContentCheck& check)
{
    if (check.refused)
        return;
    const PartFields fields(check, Part::List);
    int entryNo = 0;
    for (const NameValueList& entry : check.message.Entries()) {
        check.journal.SetEntryNo(++entryNo);
        fields.Check(entry);
    }
}

} // namespace swift

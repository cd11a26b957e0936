/*
 * Logs one RNN-01 error for a field, giving its line number; the message text itself ends with CR
 * LF.
 */
#include "RnnField.h"

#include "MessageText.h"
#include "swift/reading/FieldValue.h"
#include "swift/reading/MessageTexts.h"

namespace swift {

void ReportRnnField(const ContentCheck& check, const FieldValue& stored)
{
    const MessageTexts& texts = Texts();
    check.journal.AddError(
        "RNN-01", MessageText({texts.rnnNotPermitted, texts.lineMark, LineNo(stored), "\r\n"}));
}

} // namespace swift

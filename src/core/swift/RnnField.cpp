/*
 * Reports a present /RNN/ field as error RNN-01 with its line number, whatever its value.
 */
#include "RnnField.h"

#include "FieldValue.h"
#include "MessageText.h"
#include "kz/Cp1251Text.h"

namespace swift {

void ReportRnnField(const ContentCheck& check, const FieldValue& stored)
{
    static const std::string message = kz::Cp1251("Недопустимое поле: /RNN/ ");
    check.journal.AddError("RNN-01", MessageText({message, LineMark(), LineNo(stored), "\r\n"}));
}

} // namespace swift

/*
 * Checks a payment file's date texts against the check's clock. CheckDate wants six characters
 * that read as yymmdd and a date no later than today. CheckPeriod wants a month and a year: month
 * 1 to 12, year from 1990 up to ten years past the current one. Each failure adds a coded error to
 * the journal.
 */
#include "DateChecks.h"

#include "MessageText.h"
#include "kz/Cp1251Text.h"
#include "kz/DateByMask.h"
#include "kz/TextHelpers.h"

namespace swift {

void CheckDate(const ContentCheck& check, std::string_view valueText,
               const FieldDescriptor& descriptor)
{
    static const std::string badLength = kz::Cp1251("Длина даты должна быть 6 символов: ");
    static const std::string future = kz::Cp1251("Дата платежа больше текущей: ");
    static const std::string badFormat = kz::Cp1251("Неверный формат даты: ");
    const std::string& code = descriptor.code;
    // An error code is the descriptor's code plus a suffix, for example the code followed by "-01"
    // for a wrong length.
    auto report = [&](std::string_view suffix, std::string_view message) {
        AddValueError(check.journal, code + std::string(suffix), message, code, valueText);
    };
    if (valueText.size() != 6) {
        report("-01", badLength);
        return;
    }
    // DateByMask also gets the current year along with the two-digit yy text; an empty result is
    // reported as a bad format.
    const auto date = kz::DateByMask("yymmdd", valueText, check.clock.CurrentYear());
    if (!date) {
        report("-03", badFormat);
        return;
    }
    if (*date > check.clock.Today())
        report("-02", future);
}

void CheckPeriod(const ContentCheck& check, std::string_view valueText)
{
    static const std::string badFormat = kz::Cp1251("Неверный формат даты: /PERIOD/ - \"");
    static const std::string yearAhead = kz::Cp1251("Год больше текущего (");
    const int currentYear = check.clock.CurrentYear();
    const bool sixChars = valueText.size() == 6;
    // A part that does not read as a number gives 0 and fails the range test; "132024" fails on
    // month 13, while "032024" gives month 3 and year 2024.
    const int month = sixChars ? kz::TextToIntDef(valueText.substr(0, 2), 0) : 0;
    const int year = sixChars ? kz::TextToIntDef(valueText.substr(2), 0) : 0;
    if (month < 1 || month > 12 || year < 1990) {
        check.journal.AddError("PRD-01", MessageText({badFormat, valueText, "\""}));
        return;
    }
    // The year is reported only when it is more than ten past the current year; a year exactly ten
    // ahead passes.
    if (year > currentYear + 10)
        check.journal.AddError("PRD-01", MessageText({yearAhead, std::to_string(currentYear),
                                                      "): /PERIOD/ - \"", valueText, "\""}));
}

} // namespace swift

/*
 * Checks payment dates and contribution periods by the ContentCheck clock, which RunContentChecks
 * pins so that every date of one file is judged against the same moment.
 */
#include "DateChecks.h"

#include "MessageText.h"
#include "kz/DateByMask.h"
#include "kz/TextHelpers.h"
#include "swift/reading/MessageTexts.h"

namespace swift {

void CheckDate(const ContentCheck& check, std::string_view valueText,
               const FieldDescriptor& descriptor)
{
    const MessageTexts& texts = Texts();
    const std::string& code = descriptor.code;
    auto report = [&](std::string_view suffix, std::string_view message) {
        AddValueError(check.journal, code + std::string(suffix), message, code, valueText);
    };
    // Length comes first, so the mask only ever sees six characters; a wrong length stops the
    // other tests.
    if (valueText.size() != 6) {
        report("-01", texts.dateLength);
        return;
    }
    const auto date = kz::DateByMask("yymmdd", valueText, check.clock.CurrentYear());
    if (!date) {
        // The format error (-03) is tested before the future date (-02), so the codes do not
        // follow their order.
        report("-03", texts.dateFormat);
        return;
    }
    // Only a date strictly after today fails; today itself passes.
    if (*date > check.clock.Today())
        report("-02", texts.paymentDateInFuture);
}

void CheckPeriod(const ContentCheck& check, std::string_view valueText)
{
    const MessageTexts& texts = Texts();
    const int currentYear = check.clock.CurrentYear();
    const bool sixChars = valueText.size() == 6;
    // A value that is not six characters long gets month 0 and fails the first test; non-numeric
    // text also reads as 0. E.g. "032024" gives month 3 and year 2024.
    const int month = sixChars ? kz::TextToIntDef(valueText.substr(0, 2), 0) : 0;
    const int year = sixChars ? kz::TextToIntDef(valueText.substr(2), 0) : 0;
    // Both failures use the code PRD-01 and differ only in their text.
    if (month < 1 || month > 12 || year < 1990) {
        check.journal.AddError("PRD-01", MessageText({texts.periodFormat, valueText, "\""}));
        return;
    }
    // If the current year is N, then N+10 passes and N+11 fails.
    if (year > currentYear + 10)
        check.journal.AddError("PRD-01",
                               MessageText({texts.periodYearAhead, std::to_string(currentYear),
                                            "): /PERIOD/ - \"", valueText, "\""}));
}

} // namespace swift

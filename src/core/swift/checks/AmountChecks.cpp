/*
 * Checks the ":32B:" list amounts and the ":32A:" header total of a payment file. CheckAmount adds
 * each positive list amount into the listTotal that the ContentCheck shares. CheckTotal then
 * compares the ":32A:" amount with that sum, so every entry must be checked before it runs, as
 * RunContentChecks does.
 */
#include "AmountChecks.h"

#include "MessageText.h"
#include "kz/DateByMask.h"
#include "kz/TextHelpers.h"
#include "swift/reading/FieldValue.h"
#include "swift/reading/MessageTexts.h"

#include <algorithm>

namespace swift {
namespace {

// An amount written with a decimal comma, read as a number: the first comma
// is the decimal separator, every point one as well.
DecimalAmount ReadCommaAmount(std::string_view text)
{
    // The view cannot be changed in place, so a copy takes the replaced comma; e.g. "1000,50" is
    // read as "1000.50".
    std::string number(text);
    if (const size_t comma = kz::FindByte(number, ','); comma != std::string::npos)
        number[comma] = '.';
    return DecimalAmount::Read(number);
}

bool IsKzt(std::string_view text)
{
    // A value shorter than three characters yields a shorter substring and so fails the test.
    return text.substr(0, 3) == "KZT";
}

} // namespace

void CheckAmount(const ContentCheck& check, std::string_view valueText,
                 const FieldDescriptor& descriptor)
{
    const MessageTexts& texts = Texts();
    const std::string& code = descriptor.code;
    // Each error code is the field code plus a suffix, e.g. ":32B:-01", and the message ends with
    // the field code and the quoted value.
    auto report = [&](std::string_view suffix, std::string_view message) {
        AddValueError(check.journal, code + std::string(suffix), message, code, valueText);
    };
    // A wrong currency is reported, yet the amount is still read, so its amount can still reach
    // the total.
    if (!IsKzt(valueText))
        report("-01", texts.amountCurrency);
    if (kz::FindByte(valueText, ',') == std::string_view::npos) {
        // Without a comma no amount is read, so nothing is added to the total.
        report("-02", texts.amountWithoutComma);
        return;
    }
    // A value shorter than the currency code has no amount text.
    const DecimalAmount amount =
        ReadCommaAmount(valueText.substr(std::min<size_t>(3, valueText.size())));
    // Example: "KZT1500,25" reads as 1500.25 and is added; "KZT0,00" draws -03 and adds nothing.
    if (amount.IsPositive())
        check.listTotal.Add(amount);
    else
        report("-03", texts.amountNotPositive);
}

void CheckTotal(const ContentCheck& check)
{
    const MessageTexts& texts = Texts();
    // The value is split by position: six date characters, three currency characters, then the
    // amount, e.g. "yymmddKZT2500,00". The std::min guards keep substr in range on a short value.
    const std::string_view value = ValueText(check.message.Header().Value(":32A:"));
    const std::string_view date = value.substr(0, 6);
    const std::string_view currency = value.substr(std::min<size_t>(6, value.size()), 3);
    const std::string_view amountText = value.substr(std::min<size_t>(9, value.size()));
    auto report = [&](std::string_view code, const std::string& message) {
        // Each message ends with the whole ":32A:" value, not only the piece at fault.
        check.journal.AddError(code, message + std::string(value));
    };

    // The date is tested against the mask only; unlike CheckDate, it is not compared with today.
    if (!kz::DateByMask("yymmdd", date, check.clock.CurrentYear()))
        report("32A-01", texts.totalDateFormat);
    if (currency != "KZT")
        report("32A-02", texts.totalCurrency);
    // Without a comma the whole amount text is taken as a fraction.
    const bool hasComma = kz::FindByte(amountText, ',') != std::string_view::npos;
    const DecimalAmount amount =
        ReadCommaAmount(hasComma ? std::string(amountText) : "." + std::string(amountText));
    // The four tests are independent, so one value can draw up to four errors.
    if (!amount.IsPositive())
        report("32A-03", texts.totalAmountFormat);
    // The comparison is exact against the sum of the positive list amounts; e.g. entries of
    // 1000,00 and 500,50 need a total of 1500,50.
    if (amount != check.listTotal)
        report("32A-04", texts.totalMismatch);
}

} // namespace swift

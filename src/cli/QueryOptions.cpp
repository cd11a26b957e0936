/*
 * Checks the values of find's search options and stores them in a PaymentQuery. A fixed table maps
 * each option name to a setter. SetQueryField looks the name up and calls that setter, which
 * checks the text and returns a complaint, empty when it is right. A bad IIN or period leaves its
 * field as it was, but a bad date clears its field. QueryMismatch then checks the fields against
 * each other once all are set.
 */
#include "QueryOptions.h"

#include "kz/DateFormat.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace cli {

namespace {

// True only for exactly `length` characters, every one an ASCII digit.
bool IsDigits(std::string_view text, std::size_t length)
{
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Reads `length` digits starting at `position`; the number stays 0 when parsing fails.
unsigned NumberAt(std::string_view text, std::size_t position, std::size_t length)
{
    unsigned number = 0;
    std::from_chars(text.data() + position, text.data() + position + length, number);
    return number;
}

// MMYYYY is six digits whose first two lie in 1..12, so "112026" gives month 11. Any year is
// accepted.
bool IsPeriod(std::string_view text)
{
    const unsigned month = IsDigits(text, 6) ? NumberAt(text, 0, 2) : 0;
    return month >= 1 && month <= 12;
}

using Setter = std::string (*)(payments::PaymentQuery&, const std::string&);

std::string SetIin(payments::PaymentQuery& query, const std::string& value)
{
    if (!IsDigits(value, 12))
        return "Неверный ИИН --iin: " + value + " (нужно 12 цифр)";
    query.iin = value;
    return {};
}

std::string SetSurname(payments::PaymentQuery& query, const std::string& value)
{
    query.surname = value;
    return {};
}

std::string SetSender(payments::PaymentQuery& query, const std::string& value)
{
    query.sender = value;
    return {};
}

std::string SetPeriod(payments::PaymentQuery& query, const std::string& value)
{
    if (!IsPeriod(value))
        return "Неверный период --period: " + value + " (нужно ММГГГГ, например 112026)";
    query.period = value;
    return {};
}

// A date that does not parse leaves the field empty rather than keeping its previous value.
std::string SetDay(std::optional<kz::Date>& day, std::string_view option, const std::string& value)
{
    day = kz::ParseDate(value);
    return day ? std::string()
               : "Неверная дата " + std::string(option) + ": " + value + " (нужно ДД.ММ.ГГГГ)";
}

std::string SetFrom(payments::PaymentQuery& query, const std::string& value)
{
    return SetDay(query.receivedFrom, "--from", value);
}

std::string SetTo(payments::PaymentQuery& query, const std::string& value)
{
    return SetDay(query.receivedTo, "--to", value);
}

// Each name appears once, so the first match found by SetterOf is the only one.
constexpr std::array<std::pair<std::string_view, Setter>, 6> kQueryOptions = {{
    {"--iin", SetIin},
    {"--name", SetSurname},
    {"--sender", SetSender},
    {"--period", SetPeriod},
    {"--from", SetFrom},
    {"--to", SetTo},
}};

Setter SetterOf(std::string_view name)
{
    for (const auto& [option, setter] : kQueryOptions)
        if (option == name)
            return setter;
    return nullptr;
}

} // namespace

bool IsQueryOption(std::string_view name)
{
    return SetterOf(name) != nullptr;
}

std::string SetQueryField(payments::PaymentQuery& query, std::string_view name,
                          const std::string& value)
{
    const Setter setter = SetterOf(name);
    // An unknown name changes nothing and gives no complaint.
    return setter != nullptr ? setter(query, value) : std::string();
}

std::string QueryMismatch(const payments::PaymentQuery& query)
{
    // Only a range given at both ends can be inverted; equal dates pass.
    if (query.receivedFrom && query.receivedTo && *query.receivedFrom > *query.receivedTo)
        return "Дата --from позже даты --to.";
    return {};
}

} // namespace cli

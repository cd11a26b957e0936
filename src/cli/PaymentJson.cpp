/*
 * Turns each found payment into an ordered JSON object, so keys stay in the order written, and
 * streams the objects as one array with one object per line.
 */
#include "PaymentJson.h"

#include "kz/DateFormat.h"

#include <nlohmann/json.hpp>

namespace cli {

namespace {

nlohmann::ordered_json JsonOf(const payments::FoundPayment& found)
{
    const payments::IndexedEntry& entry = found.entry;
    return {{"file", found.path.native()},
            {"verdict", found.accepted ? "accepted" : "rejected"},
            {"received", kz::FormatDate(found.received)},
            {"sender", found.senderName},
            {"sender_idn", found.senderIdn},
            {"payment_number", found.paymentNumber},
            {"entry", entry.number},
            {"iin", entry.iin},
            {"surname", entry.surname},
            {"name", entry.name},
            {"patronymic", entry.patronymic},
            {"birth_date", entry.birthDate},
            {"amount", entry.amount},
            {"period", entry.period}};
}

} // namespace

void PrintPaymentJson(const std::vector<payments::FoundPayment>& found, std::ostream& out)
{
    // Written object by object: a search may find a great many entries.
    out << '[';
    const char* separator = "\n";
    for (const payments::FoundPayment& payment : found) {
        out << separator
            << JsonOf(payment).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        separator = ",\n";
    }
    // An empty result prints "[]"; otherwise each object follows "[\n" or ",\n", and the array
    // closes on its own line.
    out << (found.empty() ? "]\n" : "\n]\n");
}

} // namespace cli

#pragma once

#include "PaymentRecord.h"

#include <filesystem>
#include <optional>
#include <string>

namespace payments {

// What to look for; an empty field matches everything. Every given field
// must match.
struct PaymentQuery {
    std::string iin;     // the whole IIN
    std::string surname; // beginning of the surname, any letter case, Kazakh letters
    std::string sender;  // the sender's IDN, or a part of its name (any letter case)
    std::string period;  // MMYYYY
    std::optional<kz::Date> receivedFrom;
    std::optional<kz::Date> receivedTo;
    std::string amount; // exact decimal with a point: "8500.00"
};

// One entry found, with what the windows and the command show of its file.
struct FoundPayment {
    std::filesystem::path path;       // where the file lies
    std::filesystem::path reportPath; // the error report of a rejected file
    std::string receivedName;
    kz::Date received = kz::kEmptyDate;
    bool accepted = false;
    std::string senderName;
    std::string senderIdn;
    std::string paymentNumber;
    IndexedEntry entry;
};

} // namespace payments

#pragma once

#include "kz/Clock.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace payments {

// Texts here are UTF-8, decoded from the file's own code page.

// One list entry of a payment file as it could be read.
struct IndexedEntry {
    int number = 0;         // the entry's number as the file gives it (:21:)
    std::string iin;        // /IDN/
    std::string surname;    // /FM/
    std::string name;       // /NM/
    std::string patronymic; // /FT/
    std::string birthDate;  // /DT/ as in the file
    std::string amount;     // exact decimal with a point: "8500.00"; empty when unreadable
    std::string period;     // /PERIOD/ as in the file (MMYYYY)
};

// A payment file the cycle took: where it lies now, its verdict, its header
// and every entry it could read.
struct IndexedFile {
    std::filesystem::path path;       // final path in Out or Error
    std::filesystem::path reportPath; // the error report of a rejected file, else empty
    std::string receivedName;         // the file's name as it was in In
    std::uintmax_t size = 0;
    kz::Date received = kz::kEmptyDate;
    bool accepted = false;
    int errorCount = 0;
    std::string senderName;    // :50: /NAME/
    std::string senderIdn;     // :50: /IDN/
    std::string paymentNumber; // :70: /NUM/
    std::string paymentDate;   // :70: /DATE/ as in the file
    std::string vo;            // :70: /VO/
    std::string knp;           // :70: /KNP/
    std::string total;         // :32A: amount as an exact decimal with a point
    std::vector<IndexedEntry> entries;
};

} // namespace payments

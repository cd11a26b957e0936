#pragma once

#include <string>
#include <string_view>

namespace swift {

// One row of the payment kind table: which operation kind and purpose code
// select which field table file and kind text.
struct PaymentKind {
    std::string_view tableFile; // file name in the CONFIG folder
    std::string text;           // Windows-1251, shown in the report and the protocol
};

// The row that fits the value texts of ":70:/VO/" and ":70:/KNP/", or nullptr.
const PaymentKind* FindPaymentKind(std::string_view vo, std::string_view knp);

bool IsPermittedOperationKind(std::string_view vo);
bool IsPermittedPurposeCode(std::string_view knp);

} // namespace swift

#pragma once

#include <string>

namespace kz {

// Outcome of an identifier check (IIN/BIN, BIC, IIK): valid, or one reason text (Windows-1251).
struct IdCheckResult {
    bool valid = true;
    std::string reason;

    static IdCheckResult Valid() { return {}; }
    static IdCheckResult Refused(std::string reason) { return {false, std::move(reason)}; }
};

} // namespace kz

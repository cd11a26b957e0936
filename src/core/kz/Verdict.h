#pragma once

#include <string>

namespace kz {

// Outcome of an identifier check: valid, or one reason text (Windows-1251).
struct Verdict {
    bool valid = true;
    std::string reason;

    static Verdict Valid() { return {}; }
    static Verdict Refused(std::string reason) { return {false, std::move(reason)}; }
};

} // namespace kz

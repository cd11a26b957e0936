#pragma once

#include "swift_interfaces/Field70Placement.h"

namespace swift {

// The processing switches that the reader consults.
struct ReaderOptions {
    bool kaz1048 = false; // code page assumed for a file that does not exist: WIN when set
    Field70Placement field70 = Field70Placement::Either; // placement of the header's ":70:"
    bool idnCrcOnly = true; // IIN/BIN: only length, digits and check digit
};

} // namespace swift

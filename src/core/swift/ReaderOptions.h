#pragma once

namespace swift {

// The processing switches that the reader consults.
struct ReaderOptions {
    bool kaz1048 = false;   // code page assumed for a file that does not exist: WIN when set
    int field70 = 2;        // placement rule of the header's ":70:" (0, 1, or 2 for none)
    bool idnCrcOnly = true; // IIN/BIN: only length, digits and check digit
};

} // namespace swift

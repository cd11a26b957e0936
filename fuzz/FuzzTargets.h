#pragma once

#include <string_view>

namespace fuzz {

// The inputs the fuzzers feed and the regression tests replay. Each writes
// `input` where the program would find it and runs the code that reads it; a
// crash, an exception or a failed property means a fault.

// The first byte chooses the field table (the one the file's own payment kind
// names, or one of the five forced for every kind), the placement rule of
// ":70:", the code page of a missing file, the IIN rule and whether a REGS
// control sum is delivered; the rest is the payment file. A readable file must
// always get a verdict: an exception would stop the processing cycle.
void ReadPaymentFile(std::string_view input);

// A field table file: loading it gives descriptors, never a failure.
void LoadFieldTableFile(std::string_view input);

// config.ini: the settings are read, written back and read again; the second
// reading must give what was written, and a key written is read back.
void RoundTripConfigIni(std::string_view input);

// A REGS table beside a payment file: opened and walked as a bound table (only
// table errors may come out) and read by the REGS reader (-1 when unreadable).
void OpenRegsTable(std::string_view input);

} // namespace fuzz

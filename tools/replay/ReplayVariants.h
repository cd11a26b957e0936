#pragma once

#include "data/ProcSettings.h"

#include <string>
#include <vector>

namespace replay {

// Where the control sum a bank delivers beside the file comes from.
enum class RegsSum {
    BesideFile, // a REGS table beside the file, as the program reads it
    Matching,   // the sum the reader itself works out for the file
    Wrong,      // that sum with its lowest bit flipped
};

// One set of switches a file is read under.
struct Variant {
    std::string name;
    data::TProcSettings settings;
    RegsSum regs = RegsSum::BesideFile;
};

// Every placement of ":70:" times KAZ1048, IDN_CRC_ONLY and RNN_CHK on and
// off, the REGS table beside the file; then the default switches with a
// matching and a wrong delivered control sum.
const std::vector<Variant>& AllVariants();

} // namespace replay

#pragma once

#include "MessageLines.h"
#include "Mt102Generator.h"

#include <string>

namespace mt102gen {

// What a fault needs to know of the file it goes into.
struct FaultContext {
    kz::Date paymentDate;
    std::string period;
    bool field70OwnLine;
};

// Edits the lines so that they carry `fault`; faults of the bytes (byte order
// marks) and of the control sum are left to the caller.
void InjectFault(Fault fault, MessageLines& lines, const FaultContext& context);

} // namespace mt102gen

#pragma once

#include "data/ProcSettings.h"
#include "swift/reading/ReaderOptions.h"

namespace cycle {

// The switches the payment-file reader consults.
swift::ReaderOptions ReaderOptionsOf(const data::TProcSettings& settings);

} // namespace cycle

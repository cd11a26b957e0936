#pragma once

#include "FieldTableCache.h"
#include "MonitorSink.h"
#include "ReaderOptions.h"
#include "kz/Clock.h"
#include "swift_interfaces/RegsSource.h"

namespace swift {

// What a reader works with besides the file: the processing switches, the
// clock, where the monitor note goes, the REGS control sums, and the field
// tables of the payment kinds.
struct ReaderContext {
    const ReaderOptions& options;
    const kz::Clock& clock;
    MonitorSink& monitor;
    RegsSource& regs;
    FieldTableCache& fieldTables;
};

} // namespace swift

#pragma once

#include "ErrorStatsSink.h"
#include "MonitorSink.h"
#include "ReaderOptions.h"
#include "RegsSource.h"
#include "kz/Clock.h"

#include <filesystem>

namespace swift {

// What a reader works with besides the file: the processing switches, the
// clock, where errors are counted and the monitor note goes, the REGS control
// sums, and the folder of the field table files.
struct ReaderContext {
    const ReaderOptions& options;
    const kz::Clock& clock;
    ErrorStatsSink& stats;
    MonitorSink& monitor;
    RegsSource& regs;
    std::filesystem::path configDir;
};

} // namespace swift

#pragma once

#include "data/RegsReader.h"
#include "kz/Clock.h"
#include "swift/SwfReader.h"
#include "swift/reading/FieldTableCache.h"
#include "swift/reading/MonitorSink.h"

#include <filesystem>
#include <memory>

namespace cycle {

// Reads processed payment files as the cycle does, for the index: it changes
// nothing on disk (a REGS table is kept) and shows nothing.
class QuietReader {
public:
    QuietReader(const swift::ReaderOptions& options, const kz::Clock& clock,
                const std::filesystem::path& fieldTables);

    // The reader of the file; none when the file cannot be read.
    std::unique_ptr<swift::TSwfReader> Read(const std::filesystem::path& path);

private:
    swift::ReaderOptions m_options;
    const kz::Clock& m_clock;
    swift::NullMonitor m_monitor;
    data::RegsReader m_regs{true};
    swift::FieldTableCache m_fieldTables;
};

} // namespace cycle

#pragma once

#include <string_view>

namespace swift {

// The processing monitor, as far as the reader writes to it: a note appended
// to the line that names the file being read.
class MonitorSink {
public:
    virtual ~MonitorSink() = default;
    virtual void AppendToLastLine(std::string_view text) = 0;
};

class NullMonitor final : public MonitorSink {
public:
    void AppendToLastLine(std::string_view) override {}
};

} // namespace swift

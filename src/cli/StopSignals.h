#pragma once

#include <atomic>
#include <chrono>

namespace cli {

// While an object lives, SIGTERM, SIGINT and SIGHUP only set a flag, so the
// work in hand ends first; the previous handlers come back with its end. One
// object at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Set by the first signal.
    const std::atomic<bool>& Flag() const;
    bool Received() const { return Flag().load(); }

    // Waits until `fd` can be read (a negative one never), a stop signal
    // arrives or `timeout` passes. A signal that came before the wait ends it
    // at once.
    void Wait(int fd, std::chrono::milliseconds timeout) const;
};

} // namespace cli

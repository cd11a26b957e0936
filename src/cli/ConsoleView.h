#pragma once

#include "cycle/CycleView.h"

#include <ostream>
#include <string>

namespace cli {

// The processing view of `mt102check process`: monitor lines go to a stream
// as UTF-8, one per line, paths as the system spells them; the rest is kept
// for the caller.
class ConsoleView final : public cycle::CycleView {
public:
    // With `flushEachLine` every line reaches the stream's reader at once.
    explicit ConsoleView(std::ostream& out, bool flushEachLine = false)
        : m_out(out), m_flushEachLine(flushEachLine)
    {
    }
    ~ConsoleView() override { Flush(); }
    ConsoleView(const ConsoleView&) = delete;
    ConsoleView& operator=(const ConsoleView&) = delete;

    void AddMonitorLine(std::string_view text, cycle::LineStyle style) override;
    void AddMonitorPath(const std::filesystem::path& path, cycle::LineStyle style) override;
    void AppendToLastLine(std::string_view text) override;
    void SetStatus(std::string_view) override {}
    void ShowCounter(cycle::FileCounter, int) override {}
    void AddAccepted(const std::filesystem::path&) override {}
    void AddRejected(const std::filesystem::path&, int, const std::filesystem::path&, int) override
    {
    }
    void StopProcessing() override { m_stopped = true; }

    // Writes the last line, which the reader may still have extended.
    void Flush();
    // Whether the cycle switched processing off (END or a failure).
    bool Stopped() const { return m_stopped; }

private:
    std::ostream& m_out;
    bool m_flushEachLine;
    std::string m_pending; // UTF-8
    bool m_hasPending = false;
    bool m_stopped = false;
};

} // namespace cli

#pragma once

#include "../data/TestFolder.h"
#include "Mt102Generator.h"
#include "cycle/ProcessingCycle.h"
#include "data/ProcSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cycle::test {

// Records what a cycle shows; monitor lines as "b", "r" (bold red), "g" (bold
// green) or "-" followed by "|" and the text in UTF-8.
class RecordingView final : public CycleView {
public:
    void AddMonitorLine(std::string_view text, LineStyle style) override;
    void AddMonitorPath(const std::filesystem::path& path, LineStyle style) override;
    void AppendToLastLine(std::string_view text) override;
    void SetStatus(std::string_view text) override;
    void ShowCounter(FileCounter counter, int value) override;
    void AddAccepted(const std::filesystem::path& fileName) override;
    void AddRejected(const std::filesystem::path& fileName, int reportNumber,
                     const std::filesystem::path& report) override;
    void StopProcessing() override { ++stops; }

    std::vector<std::string> monitor, statuses, counters, accepted, rejected;
    int stops = 0;
    std::function<void()> onMonitorLine;

private:
    void AddMonitorUtf8(const std::string& text, LineStyle style);
};

// A copy of the delivered program folder with the given switches, its data
// module, a view and a cycle on a clock pinned to 12.12.2026 10:00:00.
class CycleFixture {
public:
    explicit CycleFixture(const data::TProcSettings& settings = {});

    // Writes a payment file into In.
    void Deliver(const std::string& name, const std::string& bytes) const;
    CycleResult Run() { return m_cycle->Run(); }
    std::string Path(const std::string& relative) const { return m_folder / relative; }
    std::vector<std::string> Entries(const std::string& relative) const;
    data::TDmod1& Module() { return *m_module; }
    ProcessingCycle& Cycle() { return *m_cycle; }

    data::test::TestFolder m_folder;
    kz::FixedClock m_clock{kz::LocalTime(2026, 12, 12, 10, 0, 0)};
    RecordingView m_view;

private:
    struct QuietNotifier;
    std::unique_ptr<data::UserNotifier> m_notifier;
    std::unique_ptr<data::TDmod1> m_module;
    std::unique_ptr<ProcessingCycle> m_cycle;
};

// A valid generated payment file (1251), optionally with one fault.
std::string PaymentFile(int seed = 1, std::vector<mt102gen::Fault> faults = {});
// `bytes` with the first `from` replaced by `to`.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to);
// An expected file of this folder (UTF-8, LF) as 1251 with CR LF, with "{P}"
// standing for the program folder.
std::string ExpectedBytes(const std::string& name, const std::string& programDir);

} // namespace cycle::test

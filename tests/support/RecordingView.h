#pragma once

#include "cycle/CycleView.h"

#include <filesystem>
#include <functional>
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
                     const std::filesystem::path& report, int errorCount) override;
    void RejectedFileMoved(const std::filesystem::path& report,
                           const std::filesystem::path& movedTo) override;
    void StopProcessing() override { ++stops; }

    // Moves of rejected files as "report -> where the file lies".
    std::vector<std::string> monitor, statuses, counters, accepted, rejected, rejectedMoves;
    std::vector<int> rejectedErrors;
    int stops = 0;
    std::function<void()> onMonitorLine;
    std::function<void()> onRejected; // after the rejected file is recorded

private:
    void AddMonitorUtf8(const std::string& text, LineStyle style);
};

} // namespace cycle::test

#pragma once

#include "cycle/CycleView.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

namespace gui {

// The widgets the processing cycle writes to; the main window lays them out.
struct CycleWidgets {
    QPlainTextEdit* monitor = nullptr;
    QListWidget* counters = nullptr;
    QListWidget* accepted = nullptr;
    QListWidget* rejected = nullptr;
    QLabel* status = nullptr;
};

// The cycle's view on the main window's monitor, file lists, counters and
// status panel. What the cycle reports during a run is batched and handed to
// the widgets once per repaint. A window left open for months keeps the
// monitor lines of the last kMonitorFiles files and the last kListNames names
// of each list; the counters stay exact and the protocol keeps everything.
class CycleDisplay final : public cycle::CycleView {
public:
    static constexpr int kMonitorFiles = 2000;
    static constexpr int kListNames = 5000;
    // A rejected entry keeps the path of its error report and where its file
    // was moved (missing when the move failed), both in the system's bytes.
    static constexpr int kReportRole = Qt::UserRole;
    static constexpr int kMovedToRole = Qt::UserRole + 1;

    // Hears of each rejected file as the cycle reports it.
    using RejectedHook = std::function<void(const std::filesystem::path& fileName,
                                            const std::filesystem::path& report, int errorCount)>;

    // `stop` switches processing off when the cycle asks it to.
    CycleDisplay(const CycleWidgets& widgets, std::function<void()> stop);
    ~CycleDisplay() override;

    void SetRejectedHook(RejectedHook hook) { m_rejectedHook = std::move(hook); }

    // During a cycle the widgets are repainted every few tens of
    // milliseconds; at its end everything waiting is shown.
    void BeginCycle();
    void EndCycle();
    bool InCycle() const { return m_inCycle; }
    // The counters at zero, padded as a cleared list shows them, the monitor
    // and both lists empty.
    void Clear();
    // The counters at zero as the window first shows them.
    void ShowZeroCounters();
    // A status the cycle left for the next repaint gives way to the caller's.
    void DropPendingStatus() { m_pendingStatus.reset(); }

    // cycle::CycleView
    void AddMonitorLine(std::string_view text, cycle::LineStyle style) override;
    // A monitor line of the window's own (a text not in 1251).
    void AddMonitorText(const QString& text, cycle::LineStyle style);
    void AddMonitorPath(const std::filesystem::path& path, cycle::LineStyle style) override;
    void AppendToLastLine(std::string_view text) override;
    void SetStatus(std::string_view text) override;
    void ShowCounter(cycle::FileCounter counter, int value) override;
    void AddAccepted(const std::filesystem::path& fileName) override;
    void AddRejected(const std::filesystem::path& fileName, int reportNumber,
                     const std::filesystem::path& report, int errorCount) override;
    void RejectedFileMoved(const std::filesystem::path& report,
                           const std::filesystem::path& movedTo) override;
    void StopProcessing() override;

private:
    struct MonitorLine {
        QString text;
        cycle::LineStyle style;
    };

    void FillCounters(bool padded);
    void RepaintProgress(bool force);
    void Flush();
    void FlushMonitor();
    void FlushCounters();
    void FlushLists();
    void TrimMonitor();

    CycleWidgets m_widgets;
    std::function<void()> m_stop;
    RejectedHook m_rejectedHook;
    bool m_inCycle = false;
    bool m_monitorEmpty = true;
    QElapsedTimer m_sinceRepaint;

    // Monitor lines, list entries and counters not yet shown: they go in at
    // the next repaint, each kind in one edit.
    std::vector<MonitorLine> m_pendingLines;
    QStringList m_pendingAccepted;
    std::vector<std::unique_ptr<QListWidgetItem>> m_pendingRejected;
    std::array<std::optional<int>, 3> m_pendingCounters;
    std::optional<QString> m_pendingStatus;

    // Lines counted since the monitor was last cleared: those in it, those
    // waiting and those already dropped from its top.
    std::int64_t m_linesAdded = 0;
    std::int64_t m_linesDropped = 0;
    // Where each file's lines begin, oldest first, for the files still shown.
    std::deque<std::int64_t> m_fileStarts;
};

} // namespace gui

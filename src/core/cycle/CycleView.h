#pragma once

#include "swift/reading/MonitorSink.h"

#include <filesystem>
#include <string_view>

namespace cycle {

enum class LineColor { Default, Red, Green };

// The file counters of the window, in the order it lists them.
enum class FileCounter { Received = 0, Accepted = 1, Rejected = 2 };

struct LineStyle {
    bool bold = false;
    LineColor color = LineColor::Default;
};

// What the processing cycle shows: the main window implements it with
// widgets, the command-line tool on standard output. Texts are Windows-1251;
// paths and file names are shown as the system spells them, the cycle having
// put "?" for their control characters.
class CycleView : public swift::MonitorSink {
public:
    virtual void AddMonitorLine(std::string_view text, LineStyle style) = 0;
    // A monitor line that names a file.
    virtual void AddMonitorPath(const std::filesystem::path& path, LineStyle style) = 0;
    // Panel 1 of the status bar.
    virtual void SetStatus(std::string_view text) = 0;
    virtual void ShowCounter(FileCounter counter, int value) = 0;
    virtual void AddAccepted(const std::filesystem::path& fileName) = 0;
    // Shown as "name:N"; `report` is the full path of the file's error report,
    // `errorCount` the errors found in the file.
    virtual void AddRejected(const std::filesystem::path& fileName, int reportNumber,
                             const std::filesystem::path& report, int errorCount) = 0;
    // Told after the move of the rejected file last given to AddRejected:
    // where it now lies. The name may differ from the one received (the File
    // switch, or a name already taken in the day's folder).
    virtual void RejectedFileMoved(const std::filesystem::path& /*report*/,
                                   const std::filesystem::path& /*movedTo*/)
    {
    }
    // Switches processing off as the stop command does and releases the
    // Start button; nothing when it is already off.
    virtual void StopProcessing() = 0;
};

} // namespace cycle

/*
 * Implements the cycle view by appending everything shown, as text, to public vectors a test can
 * inspect. Text that arrives in CP1251 is converted to UTF-8, and paths are taken as their native
 * strings. The optional hooks run after a monitor line or a rejected file is recorded, so a test
 * can act in the middle of a cycle.
 */
#include "RecordingView.h"

#include "kz/Cp1251Text.h"

#include <array>

namespace cycle::test {

void RecordingView::AddMonitorLine(std::string_view text, LineStyle style)
{
    AddMonitorUtf8(kz::Utf8FromCp1251(text), style);
}

void RecordingView::AddMonitorPath(const std::filesystem::path& path, LineStyle style)
{
    AddMonitorUtf8(path.native(), style);
}

void RecordingView::AddMonitorUtf8(const std::string& text, LineStyle style)
{
    // Color wins over bold. A red line gets "r|", a green line "g|", a bold line of neither color
    // "b|", and any other line "-|".
    const char* mark = style.color == LineColor::Red     ? "r|"
                       : style.color == LineColor::Green ? "g|"
                       : style.bold                      ? "b|"
                                                         : "-|";
    monitor.push_back(mark + text);
    if (onMonitorLine)
        onMonitorLine();
}

void RecordingView::AppendToLastLine(std::string_view text)
{
    // Requires at least one monitor line; the text joins the end of the last line, after its mark.
    monitor.back() += kz::Utf8FromCp1251(text);
}

void RecordingView::SetStatus(std::string_view text)
{
    statuses.push_back(kz::Utf8FromCp1251(text));
}

void RecordingView::ShowCounter(FileCounter counter, int value)
{
    // Indexes by the counter's enum value; at() throws std::out_of_range for any value past the
    // three names.
    static constexpr std::array<const char*, 3> kNames{"received", "accepted", "rejected"};
    counters.push_back(kNames.at(std::size_t(counter)) + ("=" + std::to_string(value)));
}

void RecordingView::AddAccepted(const std::filesystem::path& fileName)
{
    accepted.push_back(fileName.native());
}

void RecordingView::AddRejected(const std::filesystem::path& fileName, int reportNumber,
                                const std::filesystem::path& report, int errorCount)
{
    // For example "a.txt:3 rep.txt": file name, a colon, the report number, a space, then the
    // report path.
    rejected.push_back(fileName.native() + ":" + std::to_string(reportNumber) + " " +
                       report.native());
    // Error counts sit in a parallel vector, at the same index as their entry in rejected.
    rejectedErrors.push_back(errorCount);
    if (onRejected)
        onRejected();
}

void RecordingView::RejectedFileMoved(const std::filesystem::path& report,
                                      const std::filesystem::path& movedTo)
{
    rejectedMoves.push_back(report.native() + " -> " + movedTo.native());
}

} // namespace cycle::test

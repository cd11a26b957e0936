/*
 * Provides the test helpers for the processing cycle: a RecordingView that turns each view call
 * into strings in its public vectors, and a fixture that builds a copy of the program folder with
 * the given settings and wires a data module and a cycle to it. The constructor lays out the
 * folder and saves config.ini before it creates TDmod1. The module then gets the folder, a silent
 * notifier and the fixed clock. The cycle gets the module, the same clock and the recording view.
 * Tests deliver files into In, call Run, then compare the recorded lines and the folder entries
 * with files built by the helpers below.
 */
#include "CycleFixture.h"

#include "data/WorkFolders.h"
#include "kz/Cp1251Text.h"

#include <array>
#include <filesystem>

namespace fs = std::filesystem;

namespace cycle::test {

// The cycle hands over CP1251 text, which is stored as UTF-8 so tests can compare it with UTF-8
// literals.
void RecordingView::AddMonitorLine(std::string_view text, LineStyle style)
{
    AddMonitorUtf8(kz::Utf8FromCp1251(text), style);
}

void RecordingView::AddMonitorPath(const std::filesystem::path& path, LineStyle style)
{
    // Paths are recorded as their native string and are not converted from 1251.
    AddMonitorUtf8(path.native(), style);
}

void RecordingView::AddMonitorUtf8(const std::string& text, LineStyle style)
{
    // Colour wins over bold, and bold only shows on uncoloured lines. For example, a bold red line
    // is recorded as "r|text", and a bold black one as "b|text".
    const char* mark = style.color == LineColor::Red     ? "r|"
                       : style.color == LineColor::Green ? "g|"
                       : style.bold                      ? "b|"
                                                         : "-|";
    monitor.push_back(mark + text);
    // The optional hook runs after each line is stored, so a test can react while the cycle is
    // still running.
    if (onMonitorLine)
        onMonitorLine();
}

void RecordingView::AppendToLastLine(std::string_view text)
{
    // This needs at least one recorded monitor line, because back() on an empty vector is
    // undefined.
    monitor.back() += kz::Utf8FromCp1251(text);
}

void RecordingView::SetStatus(std::string_view text)
{
    statuses.push_back(kz::Utf8FromCp1251(text));
}

void RecordingView::ShowCounter(FileCounter counter, int value)
{
    static constexpr std::array<const char*, 3> kNames{"received", "accepted", "rejected"};
    // The counter's value indexes the names, and at() throws for any value past the three. For
    // example, a counter with value 1 shown as 5 gives "accepted=5".
    counters.push_back(kNames.at(std::size_t(counter)) + ("=" + std::to_string(value)));
}

void RecordingView::AddAccepted(const std::filesystem::path& fileName)
{
    accepted.push_back(fileName.native());
}

void RecordingView::AddRejected(const std::filesystem::path& fileName, int reportNumber,
                                const std::filesystem::path& report)
{
    rejected.push_back(fileName.native() + ":" + std::to_string(reportNumber) + " " +
                       report.native());
}

// Drops every message, error and end request, so the module runs without any window.
struct CycleFixture::QuietNotifier final : data::UserNotifier {
    void ShowMessage(const kz::UserText&) override {}
    void ShowError(const kz::UserText&) override {}
    void RequestEnd() override {}
};

CycleFixture::CycleFixture(const data::TProcSettings& settings)
    : m_notifier(std::make_unique<QuietNotifier>())
{
    data::test::LayOutProgramFolder(MT102_PROGRAM_DIR, m_folder.Dir());
    data::SaveSettings(data::ConfigIniPath(m_folder.Dir()), settings);
    m_module = std::make_unique<data::TDmod1>(m_folder.Dir(), *m_notifier, m_clock);
    m_cycle = std::make_unique<ProcessingCycle>(*m_module, m_clock, m_view);
    // Real-time waits are switched off, so a Run does not wait on the wall clock while the
    // fixture's clock stays fixed.
    m_cycle->SetRealTimeWaits(false);
}

void CycleFixture::Deliver(const std::string& name, const std::string& bytes) const
{
    data::test::WriteBytes(m_folder / ("In/" + name), bytes);
}

std::vector<std::string> CycleFixture::Entries(const std::string& relative) const
{
    // A folder the cycle has not created yet, such as Error before any rejection, gives an empty
    // list.
    return fs::exists(m_folder / relative) ? data::test::EntryNames(m_folder / relative)
                                           : std::vector<std::string>{};
}

std::string PaymentFile(int seed, std::vector<mt102gen::Fault> faults)
{
    mt102gen::Options options;
    options.seed = std::uint32_t(seed);
    options.entries = 2;
    options.faults = std::move(faults);
    return mt102gen::Generate(options).bytes;
}

std::string Replaced(std::string bytes, const std::string& from, const std::string& to)
{
    // Only the first match is replaced. A patch that matches nothing throws, so a test cannot
    // silently run on the unchanged file.
    const auto at = bytes.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("not in the file: " + from);
    return bytes.replace(at, from.size(), to);
}

std::string ExpectedBytes(const std::string& name, const std::string& programDir)
{
    std::string text =
        data::test::ReadBytes(std::string(MT102_TEST_DATA_DIR) + "/expected/" + name);
    std::string bytes;
    // Each LF-ended line becomes 1251 followed by CR LF, and a last line without LF gets one too.
    // For example, both "a\nb" and "a\nb\n" give "a\r\nb\r\n".
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        bytes += kz::Cp1251(line) + "\r\n";
        at = end == std::string::npos ? text.size() : end + 1;
    }
    // Placeholders are replaced after the 1251 conversion, so the program folder's bytes go in
    // unconverted.
    for (size_t at; (at = bytes.find("{P}")) != std::string::npos;)
        bytes.replace(at, 3, programDir);
    return bytes;
}

} // namespace cycle::test

/*
 * Runs the check command: each named file is read by its own payment reader in a dry-run setting,
 * and its report is printed as JSON, CP1251 text or UTF-8 text. RunCheck builds one DryRun from
 * the config.ini settings, the chosen clock and the config folder. It then checks the files in
 * batches of 64, spreading each batch over threads. Outputs are written in the order given, and
 * the exit status is the highest of the files': 0 accepted, 1 rejected, 2 missing or not
 * checkable.
 */
#include "Commands.h"
#include "ProgramClock.h"
#include "cycle/ReaderOptionsOf.h"
#include "data/FileNames.h"
#include "data/ProcSettings.h"
#include "data/RegsReader.h"
#include "data/UsableCores.h"
#include "data/WorkFolders.h"
#include "kz/Cp1251Text.h"
#include "kz/Error.h"
#include "swift/SwfReader.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace cli {

namespace {

// The report lines as UTF-8.
std::vector<std::string> ReportLines(const swift::TSwfReader& reader)
{
    std::vector<std::string> lines;
    lines.reserve(reader.Errors().size());
    for (const std::string& item : reader.Errors())
        lines.push_back(kz::Utf8FromCp1251(item));
    return lines;
}

nlohmann::json JsonOf(const std::string& file, const swift::TSwfReader& reader)
{
    // Each record points into these lines through `item`; at() throws if an item lies outside the
    // report.
    const std::vector<std::string> lines = ReportLines(reader);
    nlohmann::json errors = nlohmann::json::array();
    for (const swift::ErrorRecord& record : reader.Records())
        errors.push_back({{"code", kz::Utf8FromCp1251(record.code)},
                          {"entry", record.entryNo},
                          {"text", lines.at(record.item)}});
    return {{"file", file},
            {"accepted", reader.Verdict() == swift::FileVerdict::Accepted},
            {"errorCount", reader.ErrorCount()},
            {"codePage", swift::CodePageName(reader.CodePage())},
            {"paymentKind", kz::Utf8FromCp1251(reader.PaymentKind())},
            {"controlSum", reader.ControlSum()},
            {"refused", reader.Refused()},
            {"errors", std::move(errors)},
            {"report", lines}};
}

// The report as the .err file holds it, as UTF-8 with LF (items may hold line
// ends of their own).
std::string Utf8Report(const swift::TSwfReader& reader)
{
    std::string text = kz::Utf8FromCp1251(reader.ReportText());
    // Dropping every CR turns "a\r\nb" into "a\nb", including the line ends inside items.
    std::erase(text, '\r');
    return text;
}

void PrintResult(const CliOptions& options, const std::string& file,
                 const swift::TSwfReader& reader, std::ostream& out)
{
    // The JSON is one compact line per file, and invalid UTF-8 is replaced instead of making dump
    // throw.
    if (options.json)
        out << JsonOf(file, reader).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
            << '\n';
    else if (options.cp1251)
        out << reader.ReportText() << "\r\n";
    else
        out << Utf8Report(reader) << '\n';
}

// The dry-run surroundings of a reader: nothing it does changes the disk.
struct DryRun {
    swift::ReaderOptions options;
    std::unique_ptr<kz::Clock> clock;
    swift::NullMonitor monitor;
    data::RegsReader regs{true};
    // configDir must stay declared before fieldTables, because fieldTables is built from it;
    // swapping the two would hand the cache an unbuilt path.
    fs::path configDir;
    swift::FieldTableCache fieldTables{configDir};

    swift::ReaderContext Context() { return {options, *clock, monitor, regs, fieldTables}; }
};

// What checking one file gave: what it prints, what it complains of, its exit status.
struct FileOutcome {
    std::string output;
    std::string error;
    int status = 0;
};

FileOutcome CheckOneFile(const CliOptions& options, DryRun& dryRun, const fs::path& path)
{
    const std::string file = path.string();
    std::error_code ec;
    // The error_code form keeps a stat failure from throwing; a missing path or a folder gives
    // status 2.
    if (!fs::is_regular_file(path, ec))
        return {{}, "Файл не найден или не является файлом: " + file + "\n", 2};
    swift::TSwfReader reader(dryRun.Context());
    try {
        reader.CheckFile(path);
    } catch (const std::exception& e) {
        return {{}, "Не удалось проверить файл " + file + ": " + kz::TextOf(e).Utf8() + "\n", 2};
    }
    std::ostringstream output;
    PrintResult(options, file, reader, output);
    return {output.str(), {}, reader.Verdict() == swift::FileVerdict::Accepted ? 0 : 1};
}

// Files are checked side by side on every usable core, a batch at a time, and their
// results printed in the order given: a reader shares nothing with another.
std::vector<FileOutcome> CheckBatch(const CliOptions& options, DryRun& dryRun,
                                    std::span<const fs::path> files)
{
    std::vector<FileOutcome> outcomes(files.size());
    // Each worker takes the next unclaimed index until all are taken, so every file is checked
    // exactly once, whichever thread gets it.
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < files.size(); i = next++)
            outcomes[i] = CheckOneFile(options, dryRun, files[i]);
    };
    // The calling thread works too, hence one core less, and no more helpers are started than
    // files minus one. For example, 8 cores and 3 files start 2 helpers.
    const unsigned helpers = data::UsableCores() - 1;
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < helpers && i + 1 < files.size(); ++i)
        threads.emplace_back(work);
    work();
    return outcomes;
}

} // namespace

int RunCheck(const CliOptions& options, const data::ReadingFolders& folders, std::ostream& out,
             std::ostream& err)
{
    DryRun dryRun{
        cycle::ReaderOptionsOf(data::LoadSettings(data::ConfigIniPath(folders.programDir))),
        MakeClock(options.now),
        {},
        data::RegsReader(true),
        folders.configDir};
    // A missing CONFIG folder stops the whole run with status 2 before any file is looked at.
    if (!fs::is_directory(dryRun.configDir)) {
        err << "Не найдена папка CONFIG с таблицами полей: " << dryRun.configDir.string() << '\n';
        return 2;
    }
    constexpr size_t kBatch = 64;
    const std::span<const fs::path> files(options.files);
    int status = 0;
    // For example, 150 files run as batches of 64, 64 and 22.
    for (size_t first = 0; first < files.size(); first += kBatch) {
        const auto batch = files.subspan(first, std::min(kBatch, files.size() - first));
        for (const FileOutcome& outcome : CheckBatch(options, dryRun, batch)) {
            err << outcome.error;
            out << outcome.output;
            // The worst file decides the exit status: one rejected file among accepted ones gives
            // 1.
            status = std::max(status, outcome.status);
        }
    }
    return status;
}

} // namespace cli

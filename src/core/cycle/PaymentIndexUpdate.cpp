#include "PaymentIndexUpdate.h"

#include "ErrorReports.h"
#include "IndexedFileOf.h"
#include "ReaderOptionsOf.h"
#include "ReceivedDay.h"
#include "data/CycleLock.h"
#include "data/FileNames.h"
#include "data/RegsReader.h"
#include "swift/SwfReader.h"

#include <algorithm>
#include <unordered_set>

namespace fs = std::filesystem;

namespace cycle {
namespace {

// How long an update waits for another program's cycle in hand.
constexpr std::chrono::milliseconds kPatience{30000};
// Files read before they are written to the index in one transaction.
constexpr std::size_t kBatch = 64;

// Every file below Out and Error but hidden ones (a move's temporary copy).
std::vector<fs::path> ProcessedFiles(const data::WorkFolders& folders)
{
    std::vector<fs::path> files;
    for (const fs::path& root : {folders.DirOut, folders.DirError}) {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename().native().starts_with('.'))
                it.disable_recursion_pending();
            else if (it->is_regular_file(ec))
                files.push_back(it->path());
        }
    }
    return files;
}

// Reads processed files as the cycle does, but changes nothing on disk.
class ProcessedFileReader {
public:
    ProcessedFileReader(data::TDmod1& module, const kz::Clock& clock)
        : m_options(ReaderOptionsOf(module.ProcSettings())), m_clock(clock),
          m_fieldTables(data::ResolveNoCase(module.Folders().ProgramDir, "CONFIG")),
          m_reports(module.Folders().DirLogErr)
    {
    }

    // Nothing when the file cannot be read.
    std::optional<payments::IndexedFile> Read(const fs::path& path)
    {
        swift::TSwfReader reader({m_options, m_clock, m_monitor, m_regs, m_fieldTables});
        try {
            reader.CheckFile(path);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (reader.Verdict() == swift::FileVerdict::Unread)
            return std::nullopt;
        payments::IndexedFile file = IndexedFileOf(reader);
        std::error_code ec;
        file.path = path;
        file.receivedName = path.filename().native();
        file.size = fs::file_size(path, ec);
        file.received = ReceivedDay(path);
        if (!file.accepted)
            file.reportPath = m_reports.NewestFor(file.received, file.receivedName);
        return file;
    }

private:
    swift::ReaderOptions m_options;
    const kz::Clock& m_clock;
    swift::NullMonitor m_monitor;
    data::RegsReader m_regs{true};
    swift::FieldTableCache m_fieldTables;
    ErrorReports m_reports;
};

} // namespace

IndexUpdateResult UpdatePaymentIndex(data::TDmod1& module, const kz::Clock& clock,
                                     IndexUpdateMode mode,
                                     const payments::ProgressCallback& progress,
                                     const std::atomic<bool>* stop)
{
    const data::WorkFolders& folders = module.Folders();
    const data::CycleLock lock(folders.ProgramDir, kPatience);
    if (!lock.Held())
        throw kz::Error("Папка программы занята другой программой, индекс платежей не обновлён");
    if (mode == IndexUpdateMode::Rebuild)
        payments::PaymentIndex::Delete(folders.ProgramDir);
    payments::PaymentIndex index(folders.ProgramDir);
    IndexUpdateResult result;
    std::unordered_set<std::string> indexed;
    for (const fs::path& path : index.IndexedPaths()) {
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) {
            indexed.insert(path.native());
        } else {
            index.Remove(path);
            ++result.removed;
        }
    }
    std::vector<fs::path> missing = ProcessedFiles(folders);
    std::erase_if(missing, [&](const fs::path& path) { return indexed.contains(path.native()); });
    std::sort(missing.begin(), missing.end());

    ProcessedFileReader reader(module, clock);
    std::vector<payments::IndexedFile> batch;
    payments::IndexProgress done{0, missing.size()};
    for (const fs::path& path : missing) {
        if (stop != nullptr && stop->load())
            break;
        if (std::optional<payments::IndexedFile> file = reader.Read(path)) {
            batch.push_back(std::move(*file));
            ++result.added;
        } else {
            ++result.unreadable;
        }
        if (batch.size() == kBatch) {
            index.AddAll(batch);
            batch.clear();
        }
        ++done.done;
        if (progress)
            progress(done);
    }
    index.AddAll(batch);
    return result;
}

} // namespace cycle

#include "PaymentIndexUpdate.h"

#include "ErrorReports.h"
#include "IndexWriter.h"
#include "PackedFileOf.h"
#include "QuietReader.h"
#include "ReaderOptionsOf.h"
#include "ReceivedDay.h"
#include "data/CycleLock.h"
#include "data/FileNames.h"
#include "data/FolderUtils.h"
#include "data/UsableCores.h"
#include "swift/SwfReader.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <thread>
#include <unordered_set>

namespace fs = std::filesystem;

namespace cycle {
namespace {

// How long an update waits for another program's cycle in hand.
constexpr std::chrono::milliseconds kPatience{30000};
// The files an update reads under one hold of the folder's lock: about a
// second's work, after which another program's cycle may take its turn.
constexpr std::size_t kFilesPerLock = 500;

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
    ProcessedFileReader(const IndexUpdateSource& source, const kz::Clock& clock)
        : m_reader(source.options, clock, source.fieldTables), m_reports(source.folders.DirLogErr)
    {
    }

    // The reader of the file and where it lies; no reader when the file
    // cannot be read.
    std::pair<std::unique_ptr<swift::TSwfReader>, FilePlace> Read(const fs::path& path)
    {
        std::unique_ptr<swift::TSwfReader> reader = m_reader.Read(path);
        if (!reader)
            return {};
        FilePlace place{path, {}, path.filename().native(), reader->FileSize(), ReceivedDay(path)};
        if (reader->Verdict() == swift::FileVerdict::Rejected)
            place.reportPath = m_reports.NewestFor(place.received, place.receivedName);
        return {std::move(reader), std::move(place)};
    }

private:
    QuietReader m_reader;
    ErrorReports m_reports;
};

// The paths of the files listed, as listed; plainly spelt only once a path
// not listed as spelt is asked about, which is rare.
class ListedPaths {
public:
    explicit ListedPaths(const std::vector<fs::path>& listed) : m_listed(listed)
    {
        for (const fs::path& path : listed)
            m_asListed.insert(path.native());
    }

    // Another spelling of the path of a file listed, such as "Out/./a.txt"
    // from a program given its folder as "dir/.".
    bool OtherSpellingOf(const fs::path& path)
    {
        if (m_asListed.contains(path.native()))
            return false;
        if (m_plain.empty())
            for (const fs::path& listed : m_listed)
                m_plain.insert(data::PlainPath(listed).native());
        return m_plain.contains(data::PlainPath(path).native());
    }

private:
    const std::vector<fs::path>& m_listed;
    std::unordered_set<std::string> m_asListed;
    std::unordered_set<std::string> m_plain;
};

// Forgets the indexed files no longer where the index says, and those
// indexed under another spelling of a listed file's path, which is then read
// as listed; the paths of those kept.
std::unordered_set<std::string> KeepPresent(payments::PaymentIndex& index,
                                            const std::vector<fs::path>& listed,
                                            IndexUpdateResult& result)
{
    ListedPaths listedPaths(listed);
    std::unordered_set<std::string> present;
    for (const fs::path& path : index.IndexedPaths()) {
        std::error_code ec;
        if (fs::is_regular_file(path, ec) && !listedPaths.OtherSpellingOf(path)) {
            present.insert(path.native());
        } else {
            index.Remove(path);
            ++result.removed;
        }
    }
    return present;
}

// The files to read for the index, and what is told of the reading.
struct ReadingJob {
    const IndexUpdateSource& source;
    const kz::Clock& clock;
    std::span<const fs::path> files;
    const payments::ProgressCallback& progress;
    const std::atomic<bool>* stop;
    payments::IndexProgress done; // before these files, of all to read
};

// Reads the files on every usable core, a reader each, and hands them
// packed to the writer; the progress is told file by file, one at a time.
void ReadWith(IndexWriter& writer, const ReadingJob& job, IndexUpdateResult& result)
{
    std::atomic<std::size_t> next{0};
    std::mutex told;
    payments::IndexProgress done = job.done;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            ProcessedFileReader reader(job.source, job.clock);
            for (std::size_t i = next++; i < job.files.size(); i = next++) {
                if (job.stop != nullptr && job.stop->load())
                    break;
                auto [read, place] = reader.Read(job.files[i]);
                const bool readable = read != nullptr;
                if (readable)
                    writer.Add(ReadFileOf(*read, std::move(place)));
                const std::lock_guard lock(told);
                ++(readable ? result.added : result.unreadable);
                ++done.done;
                if (job.progress)
                    job.progress(done);
            }
        } catch (...) {
            const std::lock_guard lock(told);
            failure = std::current_exception();
            next = job.files.size();
        }
    };
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < data::UsableCores() && i < job.files.size(); ++i)
        helpers.emplace_back(work);
    work();
    helpers.clear();
    if (failure)
        std::rethrow_exception(failure);
}

// Reads the job's files into the index of `programDir` and waits until they
// are written.
void ReadInto(const fs::path& programDir, payments::IndexUse use, const ReadingJob& job,
              IndexUpdateResult& result)
{
    IndexWriter writer(programDir, use, job.files.size());
    ReadWith(writer, job, result);
    if (const std::optional<kz::UserText> failure = writer.Finish())
        throw kz::Error(*failure);
}

// The files of Out and Error the index lacks, in order; a rebuild deletes the
// index and reads them all.
std::vector<fs::path> FilesToRead(const data::WorkFolders& folders, IndexUpdateMode mode,
                                  IndexUpdateResult& result)
{
    std::vector<fs::path> missing = ProcessedFiles(folders);
    if (mode == IndexUpdateMode::Rebuild) {
        payments::PaymentIndex::Delete(folders.ProgramDir);
    } else {
        payments::PaymentIndex index(folders.ProgramDir);
        const std::unordered_set<std::string> present = KeepPresent(index, missing, result);
        std::erase_if(missing,
                      [&](const fs::path& path) { return present.contains(path.native()); });
    }
    std::sort(missing.begin(), missing.end());
    return missing;
}

// The program folder's lock, waited for as long as another program's cycle may take.
class FolderLock {
public:
    explicit FolderLock(const fs::path& programDir) : m_lock(programDir, kPatience)
    {
        if (!m_lock.Held())
            throw kz::Error(
                "Папка программы занята другой программой, индекс платежей не обновлён");
    }

private:
    data::CycleLock m_lock;
};

} // namespace

IndexUpdateSource IndexUpdateSourceOf(data::TDmod1& module)
{
    return {.folders = module.Folders(),
            .options = ReaderOptionsOf(module.ProcSettings()),
            .fieldTables = data::ResolveNoCase(module.Folders().ProgramDir, "CONFIG")};
}

IndexUpdateResult UpdatePaymentIndex(const IndexUpdateSource& source, const kz::Clock& clock,
                                     IndexUpdateMode mode,
                                     const payments::ProgressCallback& progress,
                                     const std::atomic<bool>* stop)
{
    const data::WorkFolders& folders = source.folders;
    IndexUpdateResult result;
    std::vector<fs::path> missing;
    {
        const FolderLock lock(folders.ProgramDir);
        missing = FilesToRead(folders, mode, result);
        if (mode == IndexUpdateMode::Rebuild) {
            // A rebuilt index is whole only at its end: no cycle writes meanwhile.
            ReadInto(folders.ProgramDir, payments::IndexUse::Rebuild,
                     ReadingJob{source, clock, missing, progress, stop, {0, missing.size()}},
                     result);
            return result;
        }
    }
    // The cycles of other programs go on between the batches of an update.
    for (std::size_t from = 0; from < missing.size(); from += kFilesPerLock) {
        if (stop != nullptr && stop->load())
            break;
        const std::span<const fs::path> batch =
            std::span<const fs::path>(missing).subspan(from).first(
                std::min(kFilesPerLock, missing.size() - from));
        const FolderLock lock(folders.ProgramDir);
        ReadInto(folders.ProgramDir, payments::IndexUse::Shared,
                 ReadingJob{source, clock, batch, progress, stop, {from, missing.size()}}, result);
    }
    return result;
}

} // namespace cycle

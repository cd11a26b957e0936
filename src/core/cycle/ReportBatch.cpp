/*
 * Reports move through two lists: Add writes each one to a temporary file in m_pending, StartFlush
 * hands their descriptors to m_sync and moves them to m_flushing, and FollowUp waits, names each
 * report and runs its callback. Only one group flushes at a time. Flush drains both lists and
 * raises the first failure.
 */
#include "ReportBatch.h"

#include "data/FolderUtils.h"
#include "kz/Error.h"

#include <cerrno>
#include <exception>
#include <unistd.h>

namespace fs = std::filesystem;

namespace cycle {

namespace {

// Enough reports for one commit; few enough that the view hears of a
// rejected file soon.
constexpr std::size_t kMostWaiting = 16;
// The longest wait of the first waiting report, timed on the steady clock from its Add.
constexpr auto kLongestWait = std::chrono::milliseconds(50);

fs::path ReportPath(const fs::path& folder, const fs::path& fileName, int n)
{
    // For folder D, file pay.txt and n 2, this gives D/pay.txt_2.err.
    return folder / (fileName.native() + "_" + std::to_string(n) + ".err");
}

// The name the report would take now: the message of a failure names it.
fs::path FirstFreeReportPath(const fs::path& folder, const fs::path& fileName)
{
    int n = 1;
    // Links count as taken without being followed; an error from symlink_status ends the search at
    // that number.
    for (std::error_code ec; fs::exists(fs::symlink_status(ReportPath(folder, fileName, n), ec));)
        ++n;
    return ReportPath(folder, fileName, n);
}

[[noreturn]] void FailToWrite(const fs::path& report)
{
    throw kz::Error("Не удалось записать файл ", report);
}

} // namespace

void ReportBatch::Add(const fs::path& folder, const fs::path& fileName, std::string_view text,
                      Then then)
{
    Pending report{folder, fileName, {}, data::FileDescriptor(), std::move(then)};
    // The day's folder is made when the first report of the day finds it missing.
    data::Errno created = data::CreateTemporaryFile(folder, "report", report.file, report.temp);
    // ENOENT means the folder is missing, so it is made and the file is tried once more.
    if (created == ENOENT) {
        data::CreateFolder(folder);
        created = data::CreateTemporaryFile(folder, "report", report.file, report.temp);
    }
    if (created != 0)
        FailToWrite(FirstFreeReportPath(folder, fileName));
    if (data::WriteAll(report.file, text) != 0) {
        ::unlink(report.temp.c_str());
        FailToWrite(FirstFreeReportPath(folder, fileName));
    }
    if (m_pending.empty())
        m_firstAdded = std::chrono::steady_clock::now();
    m_pending.push_back(std::move(report));
}

bool ReportBatch::Due() const
{
    return m_pending.size() >= kMostWaiting ||
           (!m_pending.empty() && std::chrono::steady_clock::now() - m_firstAdded >= kLongestWait);
}

void ReportBatch::StartFlush()
{
    // Finishing the previous group first keeps one group on m_sync and keeps the reports in order.
    FollowUp();
    std::vector<int> fds;
    fds.reserve(m_pending.size());
    for (const Pending& report : m_pending)
        fds.push_back(report.file.Get());
    m_flushing = std::exchange(m_pending, {});
    m_sync.Start(std::move(fds));
}

void ReportBatch::FollowUpFlushed()
{
    // Nothing happens unless a started flush is done, so the call does not wait.
    if (!m_flushing.empty() && m_sync.Done())
        FollowUp();
}

void ReportBatch::Flush()
{
    std::exception_ptr failure;
    try {
        FollowUp(); // the reports flushing come before those waiting
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        StartFlush();
        FollowUp();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void ReportBatch::FollowUp()
{
    if (m_flushing.empty())
        return;
    // synced holds one result per report, in the order StartFlush gave the descriptors.
    const std::vector<data::Errno> synced = m_sync.Wait();
    std::vector<Pending> reports = std::exchange(m_flushing, {});
    std::exception_ptr failure;
    for (std::size_t i = 0; i < reports.size(); ++i) {
        try {
            // A failing Place or callback is kept, and the loop goes on with later reports.
            reports[i].then(Place(reports[i], synced[i]));
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

ReportBatch::Saved ReportBatch::Place(Pending& report, data::Errno synced)
{
    // A close error counts only when the flush succeeded.
    if (const data::Errno closed = report.file.Close(); synced == 0)
        synced = closed;
    if (synced != 0) {
        ::unlink(report.temp.c_str());
        FailToWrite(FirstFreeReportPath(report.folder, report.fileName));
    }
    for (int n = 1;; ++n) {
        const fs::path path = ReportPath(report.folder, report.fileName, n);
        const data::Errno placed = data::RenameNoReplace(report.temp, path);
        if (placed == 0)
            return {path, n};
        // EEXIST only moves on to the next number; the no-replace rename never overwrites a
        // report.
        if (placed != EEXIST) {
            ::unlink(report.temp.c_str());
            FailToWrite(path);
        }
    }
}

} // namespace cycle

/*
 * Gathers the decisions on processed files into groups and picks each file's target and report
 * names. It then journals the group, starts its flush, and applies the group once the flush is
 * done. At most one group flushes at a time; while it does, new files keep waiting, up to a larger
 * limit. FollowUp waits for the flush, applies the group's moves and writes, and calls each file's
 * continuation. Finish clears the journal only when every group has been applied with all of its
 * files moved.
 */
#include "DecisionBatch.h"

#include "kz/Error.h"

#include <exception>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace cycle {

namespace {

// A group holds at least enough files for one flush to be worth its cost,
// and at most as many as may wait in memory with their entries for the index.
constexpr std::size_t kLeastInGroup = 16;
constexpr std::size_t kMostWaiting = 256;

// The first name `nameOf(n)`, n from `first` on, that neither the folder nor
// this group holds; the group holds it from now on.
template <typename NameOf>
fs::path FirstFree(int first, std::unordered_set<std::string>& reserved, int& n, NameOf nameOf)
{
    // Numbers are tried upward with no bound. A name counts as taken if it is on disk or was taken
    // earlier in this group, and a dangling link counts as taken because the link's own status is
    // checked.
    for (n = first;; ++n) {
        fs::path path = nameOf(n);
        std::error_code ec;
        if (!reserved.contains(path.native()) && !fs::exists(fs::symlink_status(path, ec))) {
            reserved.insert(path.native());
            return path;
        }
    }
}

} // namespace

DecisionBatch::DecisionBatch(CycleJournal& journal, ParallelSync& journalSync,
                             ParallelSync& writtenSync, Sinks sinks)
    : m_journal(journal), m_sync(journalSync), m_sinks(std::move(sinks)), m_written(writtenSync)
{
}

void DecisionBatch::Add(Decided file)
{
    m_pending.push_back(std::move(file));
}

bool DecisionBatch::Due() const
{
    // A group starts at 16 files when none is flushing; while one is flushing, up to 256 files may
    // wait, so the next group is larger.
    return m_pending.size() >= (m_flushing ? kMostWaiting : kLeastInGroup);
}

GroupRecord DecisionBatch::Decide(std::vector<int>& reportNumbers)
{
    GroupRecord record;
    std::unordered_set<std::string> reserved;
    for (Decided& file : m_pending) {
        int n = 0;
        // The target is the file's own name, then name_1, name_2 and so on. The report is
        // source_1.err upward, and its number is the one reported back for the file.
        fs::path target = FirstFree(0, reserved, n, [&](int k) {
            return k == 0 ? file.folder / file.name
                          : file.folder / (file.name.native() + "_" + std::to_string(k));
        });
        fs::path report;
        if (!file.reportFolder.empty())
            report = FirstFree(1, reserved, n, [&](int k) {
                return file.reportFolder /
                       (file.source.filename().native() + "_" + std::to_string(k) + ".err");
            });
        // 0 marks a file that has no report folder.
        reportNumbers.push_back(report.empty() ? 0 : n);
        record.files.push_back({file.source, file.identity, std::move(target), std::move(report),
                                std::move(file.reportText), std::move(file.regsTables),
                                file.received});
    }
    record.protocol = m_sinks.protocol.Claim();
    record.debug = m_sinks.debug.Claim();
    record.counts = m_counts.TakeRows(*m_sinks.statist, *m_sinks.errlog);
    return record;
}

void DecisionBatch::StartGroup()
{
    FollowUp();
    // Nothing to journal when no files and no counts are waiting.
    if (m_pending.empty() && m_counts.Empty())
        return;
    Group group;
    group.record = Decide(group.reportNumbers);
    for (Decided& file : m_pending)
        group.thens.push_back(std::move(file.then));
    m_pending.clear();
    // The group is in the journal before its flush starts, so a stop from here on still leaves its
    // record in the journal.
    m_journal.Append(Encode(group.record));
    m_sync.Start({m_journal.Descriptor()});
    m_flushing = std::move(group);
}

void DecisionBatch::FollowUpFlushed()
{
    if (m_flushing && m_sync.Done())
        FollowUp();
    m_written.GoOn();
}

void DecisionBatch::Flush()
{
    // Both steps are tried even when the first one throws; the first failure is the one rethrown.
    std::exception_ptr failure;
    try {
        FollowUp(); // the group flushing comes before the files waiting
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        StartGroup();
        FollowUp();
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

void DecisionBatch::FollowUp()
{
    if (!m_flushing)
        return;
    Group group = std::move(*m_flushing);
    m_flushing.reset();
    // Until the group is done, the journal keeps it for the next cycle.
    const bool undoneBefore = std::exchange(m_undone, true);
    bool unmoved = false;
    const std::vector<data::Errno> synced = m_sync.Wait();
    // Only the journal's descriptor was synced, so the first result is the one to check. A failed
    // flush throws before any file is moved.
    if (synced[0] != 0)
        throw kz::Error("Не удалось записать файл ", m_journal.Path());
    const GroupOutcome outcome = ApplyGroup(
        group.record, *m_sinks.statist, *m_sinks.errlog, m_sinks.moves,
        [&](std::size_t i, const fs::path& movedTo) {
            unmoved = unmoved || movedTo.empty();
            group.thens[i]({movedTo, group.record.files[i].report, group.reportNumbers[i]});
        });
    if (outcome.protocolLost)
        m_sinks.protocol.MarkLost();
    if (outcome.debugLost)
        m_sinks.debug.MarkLost();
    m_written.AddOnce(outcome.reports);
    m_written.AddShared(outcome.shared);
    // A file left unmoved stops the journal from being cleared for the rest of the batch.
    m_undone = undoneBefore || unmoved;
}

void DecisionBatch::Finish()
{
    // Skipped when some group was not fully applied, or when nothing was ever journalled.
    if (m_undone || m_journal.Descriptor() < 0)
        return;
    m_written.Finish();
    m_journal.Clear();
}

} // namespace cycle

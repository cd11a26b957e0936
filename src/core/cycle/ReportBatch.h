#pragma once

#include "ParallelSync.h"
#include "data/FileIo.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace cycle {

// The error reports of rejected files, made durable together. Each report is
// written at once under a temporary name; the reports waiting are flushed to
// disk at the same time, so that the file system commits them in one journal
// transaction rather than one each, and the caller may go on with other files
// meanwhile. Only once a report is durable does it take its name "name_N.err"
// (the first free N) and the work that must follow it run, the move of its
// payment file; reports are named and followed up in the order they came, on
// the caller's thread. A report is never under its name half written.
// The folder is not flushed: the journal keeps a report's name before the
// payment file's later move, and a crash that loses both leaves the file in
// In for another cycle.
class ReportBatch {
public:
    // A report under its name.
    struct Saved {
        std::filesystem::path path;
        int number; // N
    };
    // What follows a report once it is durable under its name.
    using Then = std::function<void(const Saved&)>;

    // Writes the report `text` of the payment file `fileName` into `folder`
    // (created when missing); `then` runs when the report is flushed. Raises
    // kz::Error naming the report when it cannot be written.
    void Add(const std::filesystem::path& folder, const std::filesystem::path& fileName,
             std::string_view text, Then then);
    // Whether the reports waiting are to be flushed now: enough of them wait,
    // or the first has waited long enough.
    bool Due() const;
    // Starts flushing the reports waiting and returns; the reports flushing
    // before are followed up first, waited for if need be.
    void StartFlush();
    // Follows up the reports flushing, if their flushes are done.
    void FollowUpFlushed();
    // Flushes every report, names each and runs its `then`, in order. A
    // failure keeps no later report back; the first is raised at the end.
    void Flush();

private:
    struct Pending {
        std::filesystem::path folder;
        std::filesystem::path fileName;
        std::filesystem::path temp;
        data::FileDescriptor file; // written, not yet flushed
        Then then;
    };

    // Waits for the reports flushing, names each and runs its `then`.
    void FollowUp();
    // Gives a flushed report its name; raises the failure of its flush.
    static Saved Place(Pending& report, data::Errno synced);

    std::vector<Pending> m_pending;
    std::vector<Pending> m_flushing; // their flushes started on m_sync
    std::chrono::steady_clock::time_point m_firstAdded;
    ParallelSync m_sync;
};

} // namespace cycle

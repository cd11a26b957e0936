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
// transaction rather than one each. Only then does each report take its name
// "name_N.err" (the first free N) and the work that must follow a durable
// report run, the move of its payment file; reports are named and followed
// up in the order they came. A report is never under its name half written.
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
    // Flushes the reports waiting, names each and runs its `then`, in order.
    // A failure keeps no later report back; the first is raised at the end.
    void Flush();

private:
    struct Pending {
        std::filesystem::path folder;
        std::filesystem::path fileName;
        std::filesystem::path temp;
        data::FileDescriptor file; // written, not yet flushed
        Then then;
    };

    std::vector<data::Errno> SyncAll(const std::vector<Pending>& reports);
    // Gives a flushed report its name; raises the failure of its flush.
    static Saved Place(Pending& report, data::Errno synced);

    std::vector<Pending> m_pending;
    std::chrono::steady_clock::time_point m_firstAdded;
    ParallelSync m_sync;
};

} // namespace cycle

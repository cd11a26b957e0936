#pragma once

#include "CycleJournal.h"
#include "CycleLog.h"
#include "GroupEffects.h"
#include "GroupRecord.h"
#include "ParallelSync.h"
#include "WrittenFlush.h"
#include "data/DayCounts.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace cycle {

// The payment files a cycle has decided, done in groups so that a stop at
// any moment leaves each file with one record, one count and one report.
// A group's decisions (the names its files and reports take, its lines and
// its table rows) go into the journal, flushed on helper threads while the
// cycle reads the next files; only then is anything of it done, in the order
// the files came, on the caller's thread. What the groups wrote is flushed
// meanwhile, and the rest by Finish, before the journal forgets them.
class DecisionBatch {
public:
    // Where a file and its report went: the move's target (empty when DEBUG
    // told that the move failed) and the report under its name "name_N.err".
    struct Placed {
        std::filesystem::path movedTo;
        std::filesystem::path report;
        int reportNumber = 0;
    };
    using Then = std::function<void(const Placed&)>;

    // A file decided and not yet done.
    struct Decided {
        std::filesystem::path source; // in In
        data::FileIdentity identity;
        std::filesystem::path folder;       // Out, Out/day or Error/day
        std::filesystem::path name;         // the name it is to take, or with "_N" the first free
        std::filesystem::path reportFolder; // LogErr/day of a rejected file, else empty
        std::string reportText;
        std::vector<std::filesystem::path> regsTables;
        kz::Date received;
        Then then; // once it is moved
    };

    // What the groups are written to. The tables are open once a file is added.
    struct Sinks {
        CycleLog& protocol;
        CycleLog& debug;
        data::DbfTable* statist;
        data::DbfTable* errlog;
        data::MoveOptions moves;
    };

    // The journal is flushed on `journalSync`, what the groups wrote on `writtenSync`.
    DecisionBatch(CycleJournal& journal, ParallelSync& journalSync, ParallelSync& writtenSync,
                  Sinks sinks);

    // The counts of the files and errors added since the last group.
    data::DayCounts& Counts() { return m_counts; }
    void Add(Decided file);
    // Whether the files waiting are to form a group now: enough wait and no
    // group is being flushed, or too many wait. So a group holds what came
    // during the last flush: more files on a slow disk.
    bool Due() const;
    // Makes a group of the files waiting and starts its flush; the group
    // flushing before is done first, waited for if need be.
    void StartGroup();
    // Does the group flushing, if its flush is done.
    void FollowUpFlushed();
    // Does every file added, in order. A failure keeps no later file back;
    // the first is raised at the end.
    void Flush();
    // Flushes what the groups wrote and forgets them in the journal, unless a
    // group failed or a file was left undone (DEBUG told a failed move): the
    // next cycle finishes them then.
    void Finish();

private:
    struct Group {
        GroupRecord record;
        std::vector<Then> thens;
        std::vector<int> reportNumbers;
    };

    GroupRecord Decide(std::vector<int>& reportNumbers);
    // Waits for the group flushing and does it.
    void FollowUp();

    CycleJournal& m_journal;
    ParallelSync& m_sync;
    Sinks m_sinks;
    data::DayCounts m_counts;
    std::vector<Decided> m_pending;
    std::optional<Group> m_flushing;
    WrittenFlush m_written; // what the groups done wrote
    bool m_undone = false;
};

} // namespace cycle

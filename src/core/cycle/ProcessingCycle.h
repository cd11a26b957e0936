#pragma once

#include "CycleView.h"
#include "DecisionBatch.h"
#include "IndexWriter.h"
#include "PackedFileOf.h"
#include "ParallelSync.h"
#include "WriterWatch.h"
#include "WritingFiles.h"
#include "data/TDmod1.h"
#include "kz/Clock.h"
#include "kz/UserText.h"
#include "swift/reading/FieldTableCache.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace swift {
class TSwfReader;
}

namespace cycle {

class CycleLog;

// Files received, accepted and rejected during this run of the program.
struct FileCounters {
    int received = 0;
    int accepted = 0;
    int rejected = 0;
};

// What one cycle did.
struct CycleResult {
    int filesTaken = 0;                // payment files taken from In
    int filesWaiting = 0;              // payment files left in In while still being written
    bool folderBusy = false;           // another program's cycle works on the program folder
    bool logLinesLost = false;         // a line of the protocol or the debug log was not written
    std::optional<kz::UserText> error; // the error that ended the cycle, if any
};

// One run of the processing timer: every payment file of In is read,
// decided, reported and moved; everything shown goes through the view.
// An error that ends a cycle stops processing (the view's StopProcessing and
// the failure notice on the monitor), is written to the user log, and comes
// back in the result so the caller shows it once; the file stays in In.
class ProcessingCycle {
public:
    ProcessingCycle(data::TDmod1& module, const kz::Clock& clock, CycleView& view);

    // A call while a cycle runs (from within the view) does nothing.
    CycleResult Run();

    const FileCounters& Counters() const { return m_counters; }
    // A start of processing with CHECK on resets the counters.
    void ResetCounters() { m_counters = {}; }

    // The 100 ms pause before a debug log and the wait for files changed
    // within the last second; tests switch them off.
    void SetRealTimeWaits(bool on) { m_realTimeWaits = on; }

    // Once `stop` is set (a signal handler may set it), a running cycle takes
    // no further file: the file in hand is finished, moved and counted first,
    // and so are the rejected files whose reports wait to be flushed.
    void SetStopRequest(const std::atomic<bool>& stop) { m_stopRequest = &stop; }

    // Every file taken goes into the payment index with its final path, in
    // the same cycle; benchmarks switch this off to weigh what it costs.
    void SetPaymentIndex(bool on) { m_indexOn = on; }

private:
    // The logs of one cycle.
    struct Logs {
        CycleLog& protocol;
        CycleLog& debug;
    };

    // Lists In, takes its payment files one by one into the daily protocol,
    // then clears the empty folders of In (DELEMPTY) and stops processing
    // when In held nothing (END).
    void ProcessIncomingFiles(CycleLog& debug, CycleResult& result);
    // Takes the files until a stop request; every file taken is finished,
    // its report durable and the file moved, before this returns or raises.
    void TakeFiles(const std::vector<std::filesystem::path>& files, Logs logs, CycleResult& result);
    // Finishes the groups of files a stopped program left in the journal,
    // before In is looked at: their files move, their lines, counts, reports
    // and index entries are written, each once.
    void FinishStoppedCycle(CycleJournal& journal);

    // Takes the input listing apart into the files to take now; counts the
    // rest, telling of those written for too long.
    std::vector<std::filesystem::path> PaymentFiles(CycleResult& result);
    void TakeFile(const std::filesystem::path& path, Logs logs);
    void ShowFileHead(const std::filesystem::path& fileName, Logs logs);
    void ShowDetails(const swift::TSwfReader& reader, Logs logs);
    void CountInStatistics(bool accepted, Logs logs);
    // A file is given with its reader, from which the index takes its entries,
    // and with what was found out about it before it was read.
    void Reject(DecisionBatch::Decided file, const swift::TSwfReader& reader, Logs logs);
    void Accept(DecisionBatch::Decided file, const swift::TSwfReader& reader, Logs logs);
    // The moves of the files: with DEBUG a failure goes to the debug log and
    // stops processing.
    data::MoveOptions MoveOptionsFor(CycleLog& debug);
    // The file copied for the index while its reader is at hand; none while
    // no index is written.
    std::optional<ReadFile> ReadForIndex(const swift::TSwfReader& reader,
                                         const std::filesystem::path& fileName) const;
    // Gives the index writer a file copied before, now at `movedTo` (empty:
    // it did not move), with its report.
    void IndexFile(std::optional<ReadFile> read, const std::filesystem::path& movedTo,
                   const std::filesystem::path& reportPath);
    // Waits for the index writer; a failure is told once until the index works again.
    void FinishIndex();
    void TellIndexFailure(const std::optional<kz::UserText>& failure);
    // Tells, once, that lines given to `log` did not reach its file.
    void TellLostLines(const CycleLog& log, std::string_view what, CycleResult& result);
    // Stops processing with the failure notice on the monitor.
    void StopOnFailure();
    void ReportCycleError(const kz::UserText& message);
    std::string Today() const;

    data::TDmod1& m_module;
    const kz::Clock& m_clock;
    CycleView& m_view;
    FileCounters m_counters;
    swift::FieldTableCache m_fieldTables; // looked at again once a cycle
    bool m_realTimeWaits = true;
    bool m_running = false;
    const std::atomic<bool>* m_stopRequest = nullptr;
    WritingFiles m_writingFiles; // files of In still being written, across cycles
    WriterWatch m_writerWatch;   // writes in In, for files whose writers no lease shows
    bool m_indexOn = true;
    bool m_indexFailureTold = false;
    std::optional<IndexWriter> m_indexWriter; // while a cycle takes files
    DecisionBatch* m_batch = nullptr;         // of the cycle taking files
    // Flushes of the journal and of what the groups wrote, their helpers kept
    // from cycle to cycle.
    ParallelSync m_sync;
    ParallelSync m_writtenSync;
};

} // namespace cycle

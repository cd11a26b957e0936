/*
 * Runs one processing cycle under the program folder's lock. The cycle lists the settled .txt
 * files of In, checks each with a TSwfReader, and shows and logs its details. It counts the file
 * in statistics and hands it to a DecisionBatch with its target folder and a callback. The batch
 * groups files and moves them with their reports, then runs each callback, which passes the file's
 * read texts to the index writer. A stopped cycle recorded in the journal is finished before new
 * files are taken. The index is finished before the batch, so the journal forgets files only after
 * the index has them.
 */
#include "ProcessingCycle.h"

#include "CycleLog.h"
#include "DebugLogStamp.h"
#include "PaymentDate.h"
#include "ReaderOptionsOf.h"
#include "SettledFile.h"
#include "StoppedCycle.h"
#include "TargetName.h"
#include "data/CycleLock.h"
#include "data/FileNames.h"
#include "data/FolderListing.h"
#include "data/FolderUtils.h"
#include "data/MoveProcessedFile.h"
#include "kz/CodePages.h"
#include "kz/DateFormat.h"
#include "kz/Error.h"
#include "kz/PathText.h"
#include "kz/TextHelpers.h"
#include "swift/SwfReader.h"
#include "swift/reading/MessageTexts.h"

#include <thread>

namespace fs = std::filesystem;

namespace cycle {

namespace {

using swift::MessageTexts;
using swift::Texts;

// Closes each file's lines in the protocol.
constexpr std::string_view kEndOfFile = "***";

// Monitor line styles: bold flag and colour.
constexpr LineStyle kPlain{};
constexpr LineStyle kBold{true, LineColor::Default};
constexpr LineStyle kBoldRed{true, LineColor::Red};
constexpr LineStyle kBoldGreen{true, LineColor::Green};
// Passed to ClassifyEntry only when real-time waits are on; zero otherwise.
constexpr auto kSettleTime = std::chrono::seconds(1);
constexpr auto kDebugPause = std::chrono::milliseconds(100);

// Whether the per-file work may go on: the tables it writes are open.
void RequireTable(const void* table, std::string_view name)
{
    // A missing table ends the file's work with an error that names the table.
    if (table == nullptr)
        throw kz::Error("Не открыта таблица " + std::string(name));
}

// Reads the payment file and counts its coded errors in errlog.dbf, those
// found before a failure that ends the reading too.
void CheckAndCountErrors(swift::TSwfReader& reader, const fs::path& path,
                         swift::ErrorStatsSink& errorLog)
{
    // Errors found before a failure are counted too, and the failure then goes on to the caller.
    try {
        reader.CheckFile(path);
    } catch (...) {
        reader.CountCodedErrorsIn(errorLog);
        throw;
    }
    reader.CountCodedErrorsIn(errorLog);
}

// A file whose copied entries do not wait beside others' for a batch of reports.
bool IsLarge(const swift::TSwfReader& reader)
{
    // 4 << 20 bytes is 4 MiB, that is 4194304 bytes.
    constexpr std::size_t kLargeFile = 4u << 20;
    return reader.FileSize() >= kLargeFile;
}

} // namespace

ProcessingCycle::ProcessingCycle(data::TDmod1& module, const kz::Clock& clock, CycleView& view)
    : m_module(module), m_clock(clock), m_view(view)
{
    // A REGS table goes with the group of its payment file, once that is durable.
    m_module.Regs().DeferDeletion();
}

CycleResult ProcessingCycle::Run()
{
    CycleResult result;
    // A Run entered while another is in progress returns an empty result without touching the
    // lock.
    if (m_running)
        return result;
    // Held for the whole Run and released on return, after the index writer is reset.
    const data::CycleLock lock(m_module.Folders().ProgramDir);
    result.folderBusy = !lock.Held();
    if (result.folderBusy)
        return result;
    m_running = true;
    const data::TProcSettings& settings = m_module.ProcSettings();
    try {
        // The pause is taken only in DEBUG with real-time waits on.
        if (settings.DEBUG && m_realTimeWaits)
            std::this_thread::sleep_for(kDebugPause);
        fs::path debugPath;
        const auto start = m_clock.Now();
        if (settings.DEBUG) {
            const fs::path folder = m_module.Folders().ProgramDir / "debug";
            data::CreateFolder(folder);
            debugPath = folder / (DebugLogStamp(start) + ".log");
        }
        CycleLog debug(debugPath, CycleLog::Mode::Replace);
        debug.Line("[" + kz::FormatDate(kz::Date{std::chrono::floor<std::chrono::days>(start)}) +
                   ":" + kz::FormatTime(start) + "]");
        // The cycleDone line is written even when processing fails.
        try {
            ProcessIncomingFiles(debug, result);
        } catch (...) {
            debug.Line(Texts().cycleDone);
            throw;
        }
        debug.Line(Texts().cycleDone);
        debug.Close();
        // Checked after Close, so that lines lost while closing are reported too.
        TellLostLines(debug, Texts().debugLogNotWritten, result);
    } catch (const std::exception& e) {
        // The error is kept in the result and also stops processing through ReportCycleError.
        result.error = kz::TextOf(e);
        ReportCycleError(*result.error);
    }
    // What was handed to the index is written before the lock is released.
    m_indexWriter.reset();
    m_running = false;
    return result;
}

void ProcessingCycle::ProcessIncomingFiles(CycleLog& debug, CycleResult& result)
{
    const data::TProcSettings& settings = m_module.ProcSettings();
    const data::WorkFolders& folders = m_module.Folders();
    // Field tables are checked again at each cycle against the CONFIG folder.
    m_fieldTables.Revalidate(data::ResolveNoCase(folders.ProgramDir, "CONFIG"));
    CycleJournal journal(folders.ProgramDir);
    // Finishes a stopped cycle's files before In is listed.
    FinishStoppedCycle(journal);
    debug.Line(Texts().readingFolder + kz::PathText(folders.DirIn));
    const std::vector<fs::path> files = PaymentFiles(result);
    // Tables are refreshed only when there are files to take.
    if (!files.empty())
        m_module.RefreshTables();
    CycleLog protocol(folders.DirLog / (Today() + ".log"), CycleLog::Mode::Append);
    const Logs logs{protocol, debug};
    // An index writer exists only with the index on and files to take; otherwise ReadForIndex and
    // IndexFile do nothing.
    if (m_indexOn && !files.empty())
        m_indexWriter.emplace(folders.ProgramDir, payments::IndexUse::Shared, files.size());
    DecisionBatch batch(journal, m_sync, m_writtenSync,
                        {protocol, debug, m_module.Table(data::TableId::Statistic),
                         m_module.Table(data::TableId::ErrorLog), MoveOptionsFor(debug)});
    // TakeFile, Accept and Reject use the batch through this pointer; it is cleared before the
    // batch goes out of scope.
    m_batch = &batch;
    try {
        TakeFiles(files, logs, result);
    } catch (...) {
        m_batch = nullptr;
        FinishIndex();
        // What cannot be finished now stays in the journal for the next cycle.
        try {
            // A failure to finish is dropped so that the original error goes on.
            batch.Finish();
        } catch (const std::exception&) {
        }
        throw;
    }
    m_batch = nullptr;
    // The index has every file before the journal forgets them.
    FinishIndex();
    batch.Finish();
    protocol.Close();
    TellLostLines(protocol, Texts().workProtocolNotWritten, result);
    if (settings.DELEMPTY) {
        debug.Line(Texts().cleaningFolder + kz::PathText(folders.DirIn));
        data::RemoveEmptyFolders(folders.DirIn, folders.DirIn);
    }
    // With END set, processing stops only when nothing was taken and nothing is still being
    // written.
    if (settings.END && files.empty() && result.filesWaiting == 0)
        m_view.StopProcessing();
}

std::vector<fs::path> ProcessingCycle::PaymentFiles(CycleResult& result)
{
    const auto settleTime =
        m_realTimeWaits ? std::chrono::milliseconds(kSettleTime) : std::chrono::milliseconds(0);
    // The writer watch follows In before the entries are classified against it.
    m_writerWatch.Follow(m_module.Folders().DirIn);
    data::FolderListing listing(m_module.Folders().DirIn);
    std::vector<fs::path> files;
    std::vector<fs::path> writing;
    for (fs::path& path : listing.WithExtension(".txt")) {
        // Entries that are neither payments nor being written are left out of both lists.
        const EntryState state = ClassifyEntry(path, settleTime, m_writerWatch);
        if (state == EntryState::Payment)
            files.push_back(std::move(path));
        else if (state == EntryState::Writing)
            writing.push_back(std::move(path));
    }
    result.filesWaiting = int(writing.size());
    // Notices about files still being written go to the monitor and the user log.
    for (const std::string& notice : m_writingFiles.Notices(writing, m_clock.Now())) {
        m_view.AddMonitorLine(notice, kBold);
        m_module.Log().TryWriteUserLog(notice);
    }
    // The REGS tables of this cycle's files are looked up in the same listing.
    m_module.Regs().UseListing(std::move(listing));
    return files;
}

// A file ending the cycle with an error comes after those taken before it,
// so their reports are flushed and the files moved before the error goes on.
void ProcessingCycle::TakeFiles(const std::vector<fs::path>& files, Logs logs, CycleResult& result)
{
    try {
        for (const fs::path& path : files) {
            if (m_stopRequest != nullptr && m_stopRequest->load())
                break;
            ++result.filesTaken;
            TakeFile(path, logs);
            // Follow-up work for files already flushed runs after each file; a new group starts
            // once the batch is due.
            m_batch->FollowUpFlushed();
            if (m_batch->Due())
                m_batch->StartGroup();
        }
    } catch (...) {
        // Files taken before the error are flushed first.
        m_batch->Flush();
        throw;
    }
    m_batch->Flush();
}

void ProcessingCycle::FinishStoppedCycle(CycleJournal& journal)
{
    const StoppedCycle done =
        cycle::FinishStoppedCycle(m_module, m_clock, journal, m_sync, m_indexOn);
    // Nothing is shown or logged when there was no stopped cycle to finish.
    if (done.files == 0)
        return;
    TellIndexFailure(done.indexFailure);
    const std::string notice = Texts().stoppedCycleFinished + std::to_string(done.files);
    m_view.AddMonitorLine(notice, kBold);
    m_module.Log().TryWriteUserLog(notice);
}

void ProcessingCycle::TakeFile(const fs::path& path, Logs logs)
{
    const MessageTexts& texts = Texts();
    const data::TProcSettings& settings = m_module.ProcSettings();
    logs.debug.Line(kz::PathText(path));
    m_view.SetStatus(texts.readingFileStatus);
    ShowFileHead(path.filename(), logs);

    RequireTable(m_module.Table(data::TableId::Statistic), "statist.dbf");
    RequireTable(m_module.Table(data::TableId::ErrorLog), "errlog.dbf");
    DecisionBatch::Decided file;
    file.source = path;
    // The file's identity is recorded alongside its path in the decision.
    file.identity = data::IdentityOf(path);
    const swift::ReaderOptions options = ReaderOptionsOf(settings);
    const swift::ReaderContext context{options, m_clock, m_view, m_module.Regs(), m_fieldTables};
    auto reader = std::make_unique<swift::TSwfReader>(context);
    // Errors are counted into the batch's counts, which are written with its group.
    CheckAndCountErrors(*reader, path, m_batch->Counts());
    // The REGS tables read for this file go with its decision, to be removed with its group.
    file.regsTables = m_module.Regs().TakeTablesRead();
    const swift::FileVerdict verdict = reader->Verdict();
    // An unread file ends the cycle; TakeFiles flushes the files taken before it.
    if (verdict == swift::FileVerdict::Unread)
        throw kz::Error("Не удалось прочитать файл ", path);

    logs.debug.Line(texts.updatingUserData);
    ShowDetails(*reader, logs);
    const bool accepted = verdict == swift::FileVerdict::Accepted;
    CountInStatistics(accepted, logs);
    m_view.ShowCounter(FileCounter::Received, ++m_counters.received);
    logs.debug.Line(texts.movingProcessedFile);
    // The target name comes from the File setting, the file's name and the ":50:" header.
    file.name = TargetName(settings.File, path.filename(), reader->HeaderValue(":50:"));
    file.received = m_clock.Today();
    if (accepted)
        Accept(std::move(file), *reader, logs);
    else
        Reject(std::move(file), *reader, logs);
    m_view.AddMonitorLine(" ", kPlain);
    m_view.AddMonitorLine(" ", kPlain);
    m_view.SetStatus(texts.browsingFolderStatus);
    logs.debug.Lines({texts.fileDone, ""});
}

void ProcessingCycle::ShowFileHead(const fs::path& fileName, Logs logs)
{
    m_view.AddMonitorLine(Texts().receivingFrom, kPlain);
    logs.protocol.Line(Texts().receivingFrom);
    m_view.AddMonitorPath(kz::ShownPath(fileName), kBold);
    logs.protocol.Line(kz::PathText(fileName));
}

void ProcessingCycle::ShowDetails(const swift::TSwfReader& reader, Logs logs)
{
    const MessageTexts& texts = Texts();
    if (reader.Verdict() == swift::FileVerdict::Accepted) {
        // OEM text is converted for display only when the code page is not Win.
        const bool convert = !swift::IsWin(reader.CodePage());
        const std::string lines[] = {
            texts.companyNameLabel + kz::OemTextToAnsi(reader.HeaderValue(":50:/NAME/"), convert),
            texts.orderNumberLabel + kz::OemTextToAnsi(reader.HeaderValue(":70:/NUM/"), convert),
            texts.protocolKindLabel + reader.PaymentKind() + " (" +
                std::string(reader.HeaderValue(":70:/KNP/")) + ")",
            texts.controlSumLabel + std::to_string(reader.ControlSum())};
        for (const std::string& line : lines)
            m_view.AddMonitorLine(line, kPlain);
        for (const std::string& line : lines)
            logs.protocol.Line(line);
    }
    // The payment date is shown for rejected files as well as accepted ones.
    const std::string date =
        PaymentDateText(reader.HeaderValue(":70:/DATE/"), m_clock.CurrentYear());
    m_view.AddMonitorLine(texts.paymentDateLabel + date, kPlain);
    logs.protocol.Line(texts.paymentDateLabel + date);
}

void ProcessingCycle::CountInStatistics(bool accepted, Logs logs)
{
    logs.debug.Line(Texts().updatingStatistics);
    m_batch->Counts().CountFile(m_clock.Today(), accepted);
}

void ProcessingCycle::Reject(DecisionBatch::Decided file, const swift::TSwfReader& reader,
                             Logs logs)
{
    const MessageTexts& texts = Texts();
    const data::WorkFolders& folders = m_module.Folders();
    const std::string errorsLine = texts.errorsFoundLabel + std::to_string(reader.ErrorCount());
    m_view.AddMonitorLine(errorsLine, kPlain);
    logs.protocol.Line(errorsLine);
    m_view.AddMonitorLine(
        texts.fileRejected + kz::TextIf(reader.Refused(), texts.utfUnicodeNotSupported), kBoldRed);
    logs.protocol.Lines({texts.fileRejected, kEndOfFile});
    m_view.ShowCounter(FileCounter::Rejected, ++m_counters.rejected);
    m_view.SetStatus(texts.fileRejectedStatus);
    logs.debug.Line(texts.movedTo + kz::PathText(folders.DirError));

    const fs::path fileName = file.source.filename();
    file.folder = folders.DirError / Today();
    file.reportFolder = folders.DirLogErr / Today();
    file.reportText = reader.ReportText();
    // Decided before the move; a large file is flushed at once only while its entries are held for
    // the index.
    const bool holdsLargeFile = m_indexWriter && IsLarge(reader);
    // The callback moves the read out of the shared optional when the batch places the file.
    file.then = [this, fileName, errorCount = reader.ErrorCount(),
                 read = std::make_shared<std::optional<ReadFile>>(ReadForIndex(reader, fileName))](
                    const DecisionBatch::Placed& placed) {
        m_view.AddRejected(kz::ShownPath(fileName), placed.reportNumber, placed.report, errorCount);
        // An empty movedTo means the file was not moved; IndexFile then leaves it out of the
        // index.
        if (!placed.movedTo.empty())
            m_view.RejectedFileMoved(placed.report, placed.movedTo);
        IndexFile(std::move(*read), placed.movedTo, placed.report);
    };
    m_batch->Add(std::move(file));
    // A large file's entries do not wait for others: memory stays near one file's.
    if (holdsLargeFile)
        m_batch->Flush();
}

void ProcessingCycle::Accept(DecisionBatch::Decided file, const swift::TSwfReader& reader,
                             Logs logs)
{
    const MessageTexts& texts = Texts();
    const data::TProcSettings& settings = m_module.ProcSettings();
    const data::WorkFolders& folders = m_module.Folders();
    const fs::path fileName = file.source.filename();
    m_view.AddAccepted(kz::ShownPath(fileName));
    m_view.AddMonitorLine(texts.fileAccepted, kBoldGreen);
    logs.protocol.Lines({texts.fileAccepted, kEndOfFile});
    m_view.SetStatus(texts.fileAcceptedStatus);
    m_view.ShowCounter(FileCounter::Accepted, ++m_counters.accepted);
    // With OUTASDATE set, accepted files go into a subfolder of Out named by today's date.
    file.folder = settings.OUTASDATE ? folders.DirOut / Today() : folders.DirOut;
    logs.debug.Line(texts.movedTo + kz::PathText(folders.DirOut));
    const bool holdsLargeFile = m_indexWriter && IsLarge(reader);
    file.then = [this, read = std::make_shared<std::optional<ReadFile>>(
                           ReadForIndex(reader, fileName))](const DecisionBatch::Placed& placed) {
        IndexFile(std::move(*read), placed.movedTo, {});
    };
    m_batch->Add(std::move(file));
    if (holdsLargeFile)
        m_batch->Flush();
}

data::MoveOptions ProcessingCycle::MoveOptionsFor(CycleLog& debug)
{
    data::MoveOptions options;
    options.debug = m_module.ProcSettings().DEBUG;
    // A move failure in DEBUG writes the system's text to the debug log and stops processing.
    options.onDebugFailure = [this, &debug](std::string_view systemText) {
        debug.Line("Error : " + std::string(systemText));
        StopOnFailure();
    };
    return options;
}

std::optional<ReadFile> ProcessingCycle::ReadForIndex(const swift::TSwfReader& reader,
                                                      const fs::path& fileName) const
{
    // No texts are copied while the index is off.
    if (!m_indexWriter)
        return std::nullopt;
    // Path and report path stay empty until IndexFile fills them in after the move.
    return ReadFileOf(reader, {{}, {}, fileName.native(), reader.FileSize(), m_clock.Today()});
}

void ProcessingCycle::IndexFile(std::optional<ReadFile> read, const fs::path& movedTo,
                                const fs::path& reportPath)
{
    // Skips the file when the index is off, nothing was read, or the file was not moved.
    if (!m_indexWriter || !read || movedTo.empty())
        return;
    read->head.path = movedTo;
    read->head.reportPath = reportPath;
    m_indexWriter->Add(std::move(*read));
}

void ProcessingCycle::FinishIndex()
{
    if (!m_indexWriter)
        return;
    const std::optional<kz::UserText> failure = m_indexWriter->Finish();
    // Reset even after a failure, so the next cycle makes a new writer.
    m_indexWriter.reset();
    TellIndexFailure(failure);
}

void ProcessingCycle::TellIndexFailure(const std::optional<kz::UserText>& failure)
{
    // A failure is told once per run of failures: after fail, fail, success, fail, it is told at
    // the first and the fourth.
    if (failure && !m_indexFailureTold) {
        m_view.AddMonitorLine(failure->Cp1251(), kBoldRed);
        m_module.Log().TryWriteUserLog(failure->Cp1251());
    }
    m_indexFailureTold = failure.has_value();
}

void ProcessingCycle::TellLostLines(const CycleLog& log, std::string_view what, CycleResult& result)
{
    if (!log.LinesLost())
        return;
    result.logLinesLost = true;
    // The message names the log's path, so the user knows which log lost lines.
    const std::string message = std::string(what) + kz::PathText(log.Path());
    m_view.AddMonitorLine(message, kBoldRed);
    m_module.Log().TryWriteUserLog(message);
}

void ProcessingCycle::StopOnFailure()
{
    m_view.StopProcessing();
    for (std::string_view line : {std::string_view(" "), std::string_view(Texts().failureOccurred),
                                  std::string_view(Texts().restartAdvice), std::string_view(" ")})
        m_view.AddMonitorLine(line, kBoldRed);
}

// The error is still shown by the caller when the user log cannot be written.
void ProcessingCycle::ReportCycleError(const kz::UserText& message)
{
    // Processing stops before the user log is tried, so a log failure cannot keep it running.
    StopOnFailure();
    m_module.Log().TryWriteUserLog(message.Cp1251());
}

std::string ProcessingCycle::Today() const
{
    // Today's date as text names the day's protocol and the dated folders.
    return kz::FormatDate(m_clock.Today());
}

} // namespace cycle

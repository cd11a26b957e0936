#include "ProcessingCycle.h"

#include "CycleLog.h"
#include "DebugLogStamp.h"
#include "PaymentDate.h"
#include "ReaderOptionsOf.h"
#include "SettledFile.h"
#include "TargetName.h"
#include "data/CycleLock.h"
#include "data/DayStatistics.h"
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

constexpr LineStyle kPlain{};
constexpr LineStyle kBold{true, LineColor::Default};
constexpr LineStyle kBoldRed{true, LineColor::Red};
constexpr LineStyle kBoldGreen{true, LineColor::Green};
constexpr auto kSettleTime = std::chrono::seconds(1);
constexpr auto kDebugPause = std::chrono::milliseconds(100);

// Whether the per-file work may go on: the tables it writes are open.
void RequireTable(const void* table, std::string_view name)
{
    if (table == nullptr)
        throw kz::Error("Не открыта таблица " + std::string(name));
}

// Reads the payment file and counts its coded errors in errlog.dbf, those
// found before a failure that ends the reading too.
void CheckAndCountErrors(swift::TSwfReader& reader, const fs::path& path,
                         swift::ErrorStatsSink& errorLog)
{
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
    constexpr std::size_t kLargeFile = 4u << 20;
    return reader.FileSize() >= kLargeFile;
}

} // namespace

ProcessingCycle::ProcessingCycle(data::TDmod1& module, const kz::Clock& clock, CycleView& view)
    : m_module(module), m_clock(clock), m_view(view)
{
}

CycleResult ProcessingCycle::Run()
{
    CycleResult result;
    if (m_running)
        return result;
    const data::CycleLock lock(m_module.Folders().ProgramDir);
    result.folderBusy = !lock.Held();
    if (result.folderBusy)
        return result;
    m_running = true;
    const data::TProcSettings& settings = m_module.ProcSettings();
    try {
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
        try {
            ProcessIncomingFiles(debug, result);
        } catch (...) {
            debug.Line(Texts().cycleDone);
            throw;
        }
        debug.Line(Texts().cycleDone);
        debug.Close();
        TellLostLines(debug, Texts().debugLogNotWritten, result);
    } catch (const std::exception& e) {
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
    debug.Line(Texts().readingFolder + kz::PathText(folders.DirIn));
    const std::vector<fs::path> files = PaymentFiles(result);
    if (!files.empty())
        m_module.RefreshTables();
    m_fieldTables.Revalidate(data::ResolveNoCase(folders.ProgramDir, "CONFIG"));
    CycleLog protocol(folders.DirLog / (Today() + ".log"), CycleLog::Mode::Append);
    const Logs logs{protocol, debug};
    if (m_indexOn && !files.empty())
        m_indexWriter.emplace(folders.ProgramDir, payments::IndexUse::Shared, files.size());
    TakeFiles(files, logs, result);
    FinishIndex();
    protocol.Close();
    TellLostLines(protocol, Texts().workProtocolNotWritten, result);
    if (settings.DELEMPTY) {
        debug.Line(Texts().cleaningFolder + kz::PathText(folders.DirIn));
        data::RemoveEmptyFolders(folders.DirIn, folders.DirIn);
    }
    if (settings.END && files.empty() && result.filesWaiting == 0)
        m_view.StopProcessing();
}

std::vector<fs::path> ProcessingCycle::PaymentFiles(CycleResult& result)
{
    const auto settleTime =
        m_realTimeWaits ? std::chrono::milliseconds(kSettleTime) : std::chrono::milliseconds(0);
    m_writerWatch.Follow(m_module.Folders().DirIn);
    data::FolderListing listing(m_module.Folders().DirIn);
    std::vector<fs::path> files;
    std::vector<fs::path> writing;
    for (fs::path& path : listing.WithExtension(".txt")) {
        const EntryState state = ClassifyEntry(path, settleTime, m_writerWatch);
        if (state == EntryState::Payment)
            files.push_back(std::move(path));
        else if (state == EntryState::Writing)
            writing.push_back(std::move(path));
    }
    result.filesWaiting = int(writing.size());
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
            m_reports.FollowUpFlushed();
            if (m_reports.Due())
                m_reports.StartFlush();
        }
    } catch (...) {
        m_reports.Flush();
        throw;
    }
    m_reports.Flush();
}

void ProcessingCycle::TakeFile(const fs::path& path, Logs logs)
{
    const MessageTexts& texts = Texts();
    const data::TProcSettings& settings = m_module.ProcSettings();
    logs.debug.Line(kz::PathText(path));
    m_view.SetStatus(texts.readingFileStatus);
    ShowFileHead(path.filename(), logs);

    RequireTable(m_module.Table(data::TableId::Statistic), "statist.dbf");
    swift::ErrorStatsSink* errorLog = m_module.ErrorStats();
    RequireTable(errorLog, "errlog.dbf");
    const swift::ReaderOptions options = ReaderOptionsOf(settings);
    const swift::ReaderContext context{options, m_clock, m_view, m_module.Regs(), m_fieldTables};
    auto reader = std::make_unique<swift::TSwfReader>(context);
    CheckAndCountErrors(*reader, path, *errorLog);
    const swift::FileVerdict verdict = reader->Verdict();
    if (verdict == swift::FileVerdict::Unread)
        throw kz::Error("Не удалось прочитать файл ", path);

    logs.debug.Line(texts.updatingUserData);
    ShowDetails(*reader, logs);
    const bool accepted = verdict == swift::FileVerdict::Accepted;
    CountInStatistics(accepted, logs);
    m_view.ShowCounter(FileCounter::Received, ++m_counters.received);
    logs.debug.Line(texts.movingProcessedFile);
    if (accepted)
        Accept(path, *reader, logs);
    else
        Reject(path, *reader, logs);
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
    const std::string date =
        PaymentDateText(reader.HeaderValue(":70:/DATE/"), m_clock.CurrentYear());
    m_view.AddMonitorLine(texts.paymentDateLabel + date, kPlain);
    logs.protocol.Line(texts.paymentDateLabel + date);
}

void ProcessingCycle::CountInStatistics(bool accepted, Logs logs)
{
    logs.debug.Line(Texts().updatingStatistics);
    data::CountProcessedFile(*m_module.Table(data::TableId::Statistic), m_clock.Today(), accepted);
}

void ProcessingCycle::Reject(const fs::path& path, const swift::TSwfReader& reader, Logs logs)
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

    const fs::path fileName = path.filename();
    const std::string report = reader.ReportText();
    RejectedFile file{
        path, TargetName(m_module.ProcSettings().File, fileName, reader.HeaderValue(":50:")),
        folders.DirError / Today(), reader.ErrorCount(), ReadForIndex(reader, fileName)};
    const bool holdsLargeFile = file.read.has_value() && IsLarge(reader);
    m_reports.Add(folders.DirLogErr / Today(), fileName, report,
                  [this, file = std::make_shared<RejectedFile>(std::move(file)),
                   logs](const ReportBatch::Saved& saved) { FinishRejected(*file, saved, logs); });
    // A large file's entries do not wait for others: memory stays near one file's.
    if (holdsLargeFile)
        m_reports.Flush();
}

void ProcessingCycle::FinishRejected(RejectedFile& file, const ReportBatch::Saved& report,
                                     Logs logs)
{
    const fs::path fileName = file.path.filename();
    m_view.AddRejected(kz::ShownPath(fileName), report.number, report.path, file.errorCount);
    const fs::path movedTo = Move(file.path, file.target, file.folder, logs);
    if (!movedTo.empty())
        m_view.RejectedFileMoved(report.path, movedTo);
    IndexFile(std::move(file.read), movedTo, report.path);
}

void ProcessingCycle::Accept(const fs::path& path, const swift::TSwfReader& reader, Logs logs)
{
    const MessageTexts& texts = Texts();
    const data::TProcSettings& settings = m_module.ProcSettings();
    const data::WorkFolders& folders = m_module.Folders();
    const fs::path fileName = path.filename();
    m_view.AddAccepted(kz::ShownPath(fileName));
    m_view.AddMonitorLine(texts.fileAccepted, kBoldGreen);
    logs.protocol.Lines({texts.fileAccepted, kEndOfFile});
    m_view.SetStatus(texts.fileAcceptedStatus);
    m_view.ShowCounter(FileCounter::Accepted, ++m_counters.accepted);
    const fs::path target = TargetName(settings.File, fileName, reader.HeaderValue(":50:"));
    const fs::path folder = settings.OUTASDATE ? folders.DirOut / Today() : folders.DirOut;
    const fs::path movedTo = Move(path, target, folder, logs);
    logs.debug.Line(texts.movedTo + kz::PathText(folders.DirOut));
    IndexFile(ReadForIndex(reader, fileName), movedTo, {});
}

fs::path ProcessingCycle::Move(const fs::path& path, const fs::path& targetName,
                               const fs::path& folder, Logs logs)
{
    data::MoveOptions options;
    options.debug = m_module.ProcSettings().DEBUG;
    options.onDebugFailure = [this, &logs](std::string_view systemText) {
        logs.debug.Line("Error : " + std::string(systemText));
        StopOnFailure();
    };
    return data::MoveProcessedFile(path, targetName, folder, options);
}

std::optional<ReadFile> ProcessingCycle::ReadForIndex(const swift::TSwfReader& reader,
                                                      const fs::path& fileName) const
{
    if (!m_indexWriter)
        return std::nullopt;
    return ReadFileOf(reader, {{}, {}, fileName.native(), reader.FileSize(), m_clock.Today()});
}

void ProcessingCycle::IndexFile(std::optional<ReadFile> read, const fs::path& movedTo,
                                const fs::path& reportPath)
{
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
    m_indexWriter.reset();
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
    StopOnFailure();
    m_module.Log().TryWriteUserLog(message.Cp1251());
}

std::string ProcessingCycle::Today() const
{
    return kz::FormatDate(m_clock.Today());
}

} // namespace cycle

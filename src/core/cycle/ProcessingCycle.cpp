#include "ProcessingCycle.h"

#include "CycleLog.h"
#include "DebugLogStamp.h"
#include "PaymentDate.h"
#include "ReaderOptionsOf.h"
#include "SettledFile.h"
#include "TargetName.h"
#include "data/CycleLock.h"
#include "data/DayStatistics.h"
#include "data/FileIo.h"
#include "data/FileNames.h"
#include "data/FolderListing.h"
#include "data/FolderUtils.h"
#include "data/MoveProcessedFile.h"
#include "kz/CodePages.h"
#include "kz/Cp1251Text.h"
#include "kz/DateFormat.h"
#include "kz/Error.h"
#include "kz/PathText.h"
#include "kz/TextHelpers.h"
#include "swift/SwfReader.h"

#include <cerrno>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace cycle {

namespace {

// The fixed texts of a cycle, converted once.
struct CycleTexts {
    std::string receiving = kz::Cp1251("Приём из файла:");
    std::string companyName = kz::Cp1251("Наименование предприятия: ");
    std::string orderNumber = kz::Cp1251("Номер платежного поручения: ");
    std::string kind = kz::Cp1251("Тип : ");
    std::string controlSum = kz::Cp1251("Контрольная сумма : ");
    std::string paymentDate = kz::Cp1251("Дата платежа: ");
    std::string errorsFound = kz::Cp1251("Обнаружено ошибок: ");
    std::string rejected = kz::Cp1251("Файл  ОТВЕРГНУТ ");
    std::string utfNote = kz::Cp1251("(кодировка UTF/unicode не поддерживается)");
    std::string accepted = kz::Cp1251("Файл  ПРИНЯТ");
    std::string endOfFile = "***";
    std::string statusReading = kz::Cp1251("Чтение и обработка файла");
    std::string statusRejected = kz::Cp1251("Файл отвергнут");
    std::string statusAccepted = kz::Cp1251("Файл ПРИНЯТ");
    // Spelt as the users have always read it.
    std::string statusBrowsing = kz::Cp1251("Просмотр дириктории");
    std::string debugReading = kz::Cp1251("Чтение папки ");
    std::string debugUpdating = kz::Cp1251("Обновление данных для пользователя");
    std::string debugStatistics = kz::Cp1251("Обновление статистики");
    std::string debugMoving = kz::Cp1251("Перемещение обработанного файла");
    std::string debugMovedTo = kz::Cp1251("Перемещён в ");
    std::string debugFileDone = kz::Cp1251("Обработка файла завершена");
    std::string debugCleaning = kz::Cp1251("Очистка папки ");
    std::string debugCycleDone = kz::Cp1251("Цикл обработки завершен.");
    std::string failureLine1 = kz::Cp1251("В процессе работы программы произошла ошибка. ");
    std::string failureLine2 = kz::Cp1251("Рекомендуем перезапустить программу. ");
    std::string protocolLost = kz::Cp1251("Не удалось записать протокол работы в файл ");
    std::string debugLost = kz::Cp1251("Не удалось записать журнал отладки в файл ");
};

const CycleTexts& Texts()
{
    static const CycleTexts texts;
    return texts;
}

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
            debug.Line(Texts().debugCycleDone);
            throw;
        }
        debug.Line(Texts().debugCycleDone);
        debug.Close();
        TellLostLines(debug, Texts().debugLost, result);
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
    debug.Line(Texts().debugReading + kz::PathText(folders.DirIn));
    const std::vector<fs::path> files = PaymentFiles(result);
    if (!files.empty())
        m_module.RefreshTables();
    m_fieldTables.Revalidate(data::ResolveNoCase(folders.ProgramDir, "CONFIG"));
    CycleLog protocol(folders.DirLog / (Today() + ".log"), CycleLog::Mode::Append);
    const Logs logs{protocol, debug};
    if (m_indexOn && !files.empty())
        m_indexWriter.emplace(folders.ProgramDir);
    for (const fs::path& path : files) {
        if (m_stopRequest != nullptr && m_stopRequest->load())
            break;
        ++result.filesTaken;
        TakeFile(path, logs);
    }
    FinishIndex();
    protocol.Close();
    TellLostLines(protocol, Texts().protocolLost, result);
    if (settings.DELEMPTY) {
        debug.Line(Texts().debugCleaning + kz::PathText(folders.DirIn));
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

void ProcessingCycle::TakeFile(const fs::path& path, Logs logs)
{
    const CycleTexts& texts = Texts();
    const data::TProcSettings& settings = m_module.ProcSettings();
    logs.debug.Line(kz::PathText(path));
    m_view.SetStatus(texts.statusReading);
    ShowFileHead(path.filename(), logs);

    RequireTable(m_module.Table(data::TableId::Statistic), "statist.dbf");
    swift::ErrorStatsSink* errorLog = m_module.ErrorStats();
    RequireTable(errorLog, "errlog.dbf");
    const swift::ReaderOptions options = ReaderOptionsOf(settings);
    const swift::ReaderContext context{options, m_clock, m_view, m_module.Regs(), m_fieldTables};
    auto reader = std::make_unique<swift::TSwfReader>(context);
    CheckAndCountErrors(*reader, path, *errorLog);
    if (!reader->FileRead())
        throw kz::Error("Не удалось прочитать файл ", path);

    logs.debug.Line(texts.debugUpdating);
    ShowDetails(*reader, logs);
    const bool accepted = reader->ErrorCount() == 0;
    CountInStatistics(accepted, logs);
    m_view.ShowCounter(FileCounter::Received, ++m_counters.received);
    logs.debug.Line(texts.debugMoving);
    FilePlace place = accepted ? Accept(path, *reader, logs) : Reject(path, *reader, logs);
    IndexFile(std::move(reader), std::move(place));
    m_view.AddMonitorLine(" ", kPlain);
    m_view.AddMonitorLine(" ", kPlain);
    m_view.SetStatus(texts.statusBrowsing);
    logs.debug.Lines({texts.debugFileDone, ""});
}

void ProcessingCycle::ShowFileHead(const fs::path& fileName, Logs logs)
{
    m_view.AddMonitorLine(Texts().receiving, kPlain);
    logs.protocol.Line(Texts().receiving);
    m_view.AddMonitorPath(kz::ShownPath(fileName), kBold);
    logs.protocol.Line(kz::PathText(fileName));
}

void ProcessingCycle::ShowDetails(const swift::TSwfReader& reader, Logs logs)
{
    const CycleTexts& texts = Texts();
    if (reader.ErrorCount() == 0) {
        const bool convert = !swift::IsWin(reader.CodePage());
        const std::string lines[] = {
            texts.companyName + kz::OemTextToAnsi(reader.HeaderValue(":50:/NAME/"), convert),
            texts.orderNumber + kz::OemTextToAnsi(reader.HeaderValue(":70:/NUM/"), convert),
            texts.kind + reader.PaymentKind() + " (" +
                std::string(reader.HeaderValue(":70:/KNP/")) + ")",
            texts.controlSum + std::to_string(reader.ControlSum())};
        for (const std::string& line : lines)
            m_view.AddMonitorLine(line, kPlain);
        for (const std::string& line : lines)
            logs.protocol.Line(line);
    }
    const std::string date =
        PaymentDateText(reader.HeaderValue(":70:/DATE/"), m_clock.CurrentYear());
    m_view.AddMonitorLine(texts.paymentDate + date, kPlain);
    logs.protocol.Line(texts.paymentDate + date);
}

void ProcessingCycle::CountInStatistics(bool accepted, Logs logs)
{
    logs.debug.Line(Texts().debugStatistics);
    data::CountProcessedFile(*m_module.Table(data::TableId::Statistic), m_clock.Today(), accepted);
}

FilePlace ProcessingCycle::Reject(const fs::path& path, const swift::TSwfReader& reader, Logs logs)
{
    const CycleTexts& texts = Texts();
    const data::WorkFolders& folders = m_module.Folders();
    const std::string errorsLine = texts.errorsFound + std::to_string(reader.ErrorCount());
    m_view.AddMonitorLine(errorsLine, kPlain);
    logs.protocol.Line(errorsLine);
    m_view.AddMonitorLine(texts.rejected + kz::TextIf(reader.Refused(), texts.utfNote), kBoldRed);
    logs.protocol.Lines({texts.rejected, texts.endOfFile});
    m_view.ShowCounter(FileCounter::Rejected, ++m_counters.rejected);
    m_view.SetStatus(texts.statusRejected);
    logs.debug.Line(texts.debugMovedTo + kz::PathText(folders.DirError));

    const fs::path fileName = path.filename();
    const SavedReport report = SaveReport(fileName, reader);
    m_view.AddRejected(kz::ShownPath(fileName), report.number, report.path, reader.ErrorCount());
    const fs::path target =
        TargetName(m_module.ProcSettings().File, fileName, reader.HeaderValue(":50:"));
    const fs::path movedTo = Move(path, target, folders.DirError / Today(), logs);
    if (!movedTo.empty())
        m_view.RejectedFileMoved(report.path, movedTo);
    return {movedTo, report.path, fileName.native(), 0, kz::kEmptyDate};
}

FilePlace ProcessingCycle::Accept(const fs::path& path, const swift::TSwfReader& reader, Logs logs)
{
    const CycleTexts& texts = Texts();
    const data::TProcSettings& settings = m_module.ProcSettings();
    const data::WorkFolders& folders = m_module.Folders();
    const fs::path fileName = path.filename();
    m_view.AddAccepted(kz::ShownPath(fileName));
    m_view.AddMonitorLine(texts.accepted, kBoldGreen);
    logs.protocol.Lines({texts.accepted, texts.endOfFile});
    m_view.SetStatus(texts.statusAccepted);
    m_view.ShowCounter(FileCounter::Accepted, ++m_counters.accepted);
    const fs::path target = TargetName(settings.File, fileName, reader.HeaderValue(":50:"));
    const fs::path folder = settings.OUTASDATE ? folders.DirOut / Today() : folders.DirOut;
    const fs::path movedTo = Move(path, target, folder, logs);
    logs.debug.Line(texts.debugMovedTo + kz::PathText(folders.DirOut));
    return {movedTo, {}, fileName.native(), 0, kz::kEmptyDate};
}

// The error report under LogErr/today as "name_N.err" with the first free N.
// It is written whole under a temporary name and flushed to disk before it
// takes its own, so no report name ever holds half a report. The folder is
// not flushed: the journal keeps the report's name before the payment file's
// later move, and a crash that loses both leaves the file in In for another
// cycle.
ProcessingCycle::SavedReport ProcessingCycle::SaveReport(const fs::path& fileName,
                                                         const swift::TSwfReader& reader) const
{
    const fs::path folder = m_module.Folders().DirLogErr / Today();
    data::CreateFolder(folder);
    const auto reportPath = [&](int n) {
        return folder / (fileName.native() + "_" + std::to_string(n) + ".err");
    };
    fs::path temp;
    if (data::WriteTemporaryFile(folder, "report", reader.ReportText(), temp) != 0) {
        int n = 1;
        for (std::error_code ec; fs::exists(fs::symlink_status(reportPath(n), ec)); ++n)
            ;
        throw kz::Error("Не удалось записать файл ", reportPath(n));
    }
    for (int n = 1;; ++n) {
        const data::Errno placed = data::RenameNoReplace(temp, reportPath(n));
        if (placed == 0)
            return {reportPath(n), n};
        if (placed != EEXIST) {
            ::unlink(temp.c_str());
            throw kz::Error("Не удалось записать файл ", reportPath(n));
        }
    }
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

void ProcessingCycle::IndexFile(std::unique_ptr<const swift::TSwfReader> reader, FilePlace place)
{
    if (!m_indexWriter || place.path.empty())
        return;
    std::error_code ec;
    place.size = fs::file_size(place.path, ec);
    place.received = m_clock.Today();
    m_indexWriter->Add(std::move(reader), std::move(place));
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
    for (std::string_view line : {std::string_view(" "), std::string_view(Texts().failureLine1),
                                  std::string_view(Texts().failureLine2), std::string_view(" ")})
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

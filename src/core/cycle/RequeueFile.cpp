#include "RequeueFile.h"

#include "CycleLog.h"
#include "StoppedCycle.h"
#include "data/CycleLock.h"
#include "data/MoveProcessedFile.h"
#include "kz/DateFormat.h"
#include "kz/Error.h"
#include "kz/PathText.h"
#include "payments/PaymentIndex.h"
#include "swift/reading/MessageTexts.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace cycle {

namespace {

// How long a return waits for another program's cycle in hand.
constexpr std::chrono::milliseconds kPatience{5000};

// Whether `path` names an entry below `dir` once links and `..` of the folders
// on its way are resolved; the entry itself is not followed.
bool LiesBelow(const fs::path& path, const fs::path& dir)
{
    const fs::path whole = fs::absolute(path);
    const fs::path real =
        (fs::canonical(whole.parent_path()) / whole.filename()).lexically_normal();
    const fs::path inner = real.lexically_relative(fs::weakly_canonical(dir));
    return !inner.empty() && inner != "." && *inner.begin() != "..";
}

// Only a regular file of the Error folder goes back: one from Out or In, or
// reached through a link, would be taken and counted again.
void RequireReturnable(const fs::path& rejected, const data::WorkFolders& folders)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(rejected, ec);
    if (!fs::exists(status))
        throw kz::Error("Файл не найден, он уже перенесён или удалён: ", rejected);
    if (!LiesBelow(rejected, folders.DirError))
        throw kz::Error("Файл не из папки ошибок, не возвращён: ", rejected);
    if (!fs::is_regular_file(status))
        throw kz::Error("Это не файл, не возвращён: ", rejected);
    if (::access(folders.DirIn.c_str(), W_OK | X_OK) != 0)
        throw kz::Error("Нет доступа на запись в папку ", folders.DirIn, ", файл не возвращён");
}

// A free name in In that the cycle still takes: the file's own name, else
// its stem with "_1", "_2", ... before the extension.
fs::path FreeNameIn(const fs::path& dirIn, const fs::path& fileName)
{
    fs::path name = fileName;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(dirIn / name, ec)); ++n)
        name = fileName.stem().native() + "_" + std::to_string(n) + fileName.extension().native();
    return name;
}

// Whether the program folder has a payment index: a return and a look-up
// make none.
bool HasIndex(const fs::path& programDir)
{
    std::error_code ec;
    return fs::exists(payments::PaymentIndex::PathIn(programDir), ec);
}

// Where the payment index says the file of `report` lies; empty when the
// index is not there, cannot be read or does not know the report.
fs::path IndexedFileOfReport(const fs::path& programDir, const fs::path& report)
{
    if (!HasIndex(programDir))
        return {};
    try {
        return payments::PaymentIndex(programDir).FileOfReport(report);
    } catch (const std::exception&) {
        return {};
    }
}

// The index no longer names the file; a failure goes to the user log only,
// since searches leave out files gone from their path anyway.
void ForgetInIndex(data::TDmod1& module, const fs::path& rejected)
{
    if (!HasIndex(module.Folders().ProgramDir))
        return;
    try {
        payments::PaymentIndex(module.Folders().ProgramDir).Remove(rejected);
    } catch (const std::exception& e) {
        module.Log().TryWriteUserLog(kz::TextOf(e).Cp1251());
    }
}

// What a stopped program left unfinished comes first: its files may be the
// one to return, and the protocol's end is where its lines go.
void FinishStoppedCycleFirst(data::TDmod1& module, const kz::Clock& clock)
{
    CycleJournal journal(module.Folders().ProgramDir);
    ParallelSync sync;
    const StoppedCycle done = FinishStoppedCycle(module, clock, journal, sync, true);
    if (done.files > 0)
        module.Log().TryWriteUserLog(swift::Texts().stoppedCycleFinished +
                                     std::to_string(done.files));
}

} // namespace

fs::path RequeueFile(data::TDmod1& module, const kz::Clock& clock, const fs::path& rejected)
{
    const data::WorkFolders& folders = module.Folders();
    const data::CycleLock lock(folders.ProgramDir, kPatience);
    if (!lock.Held())
        throw kz::Error("Папка программы занята другой программой, файл не возвращён: ", rejected);
    FinishStoppedCycleFirst(module, clock);
    RequireReturnable(rejected, folders);
    const fs::path moved = data::MoveProcessedFile(
        rejected, FreeNameIn(folders.DirIn, rejected.filename()), folders.DirIn);
    ForgetInIndex(module, rejected);
    const swift::MessageTexts& texts = swift::Texts();
    const std::string line =
        texts.fileRequeued + kz::PathText(rejected) + " -> " + kz::PathText(moved);
    CycleLog protocol(folders.DirLog / (kz::FormatDate(clock.Today()) + ".log"),
                      CycleLog::Mode::Append);
    protocol.Line(line);
    protocol.Close();
    if (protocol.LinesLost())
        module.Log().TryWriteUserLog(texts.protocolNotWritten + kz::PathText(protocol.Path()));
    module.Log().TryWriteUserLog(line);
    return moved;
}

fs::path RejectedFileOf(const data::WorkFolders& folders, const fs::path& report)
{
    if (fs::path indexed = IndexedFileOfReport(folders.ProgramDir, report); !indexed.empty())
        return indexed;
    const std::string name = report.filename().native();
    return folders.DirError / report.parent_path().filename() / name.substr(0, name.rfind('_'));
}

} // namespace cycle

/*
 * Carries out a decoded group record in a fixed order: the log lines, then the count rows, then
 * for each file its report, its move and the deletion of its REGS tables. Each step writes at
 * fixed offsets and names, or first checks whether it is already done, so running a record again
 * after a stop repeats nothing. Every path touched, or its folder, goes into the outcome for the
 * caller to flush. A failing file is caught so that the later files still run, and only the first
 * exception is rethrown.
 */
#include "GroupEffects.h"

#include "data/FolderUtils.h"
#include "kz/Error.h"

#include <exception>

namespace fs = std::filesystem;

namespace cycle {

namespace {

// Writes a log's part; false when it could not be written.
bool WriteLog(const LogPart& log, std::vector<fs::path>& written)
{
    // An empty path means there is no log, and no bytes means nothing to write; both count as
    // written.
    if (log.path.empty() || log.bytes.empty())
        return true;
    // The path is listed before the write, so it is flushed even when the write fails.
    written.push_back(log.path);
    return data::WriteTail(log.path, log.offset, log.bytes) == 0;
}

void PlaceReport(const FileDecision& file)
{
    if (file.report.empty())
        return;
    // The first try does not create the folder. Only when it fails is the day folder created and
    // the write retried once.
    if (data::PlaceFile(file.report, file.reportText) == 0)
        return;
    data::CreateFolder(file.report.parent_path());
    if (data::PlaceFile(file.report, file.reportText) != 0)
        throw kz::Error("Не удалось записать файл ", file.report);
}

bool SameBytes(const fs::path& a, const fs::path& b)
{
    std::string first;
    std::string second;
    return data::ReadWholeFile(a, first) == 0 && data::ReadWholeFile(b, second) == 0 &&
           first == second;
}

// Moves the file unless it has gone already. A copy across file systems
// that a stop left beside its source only loses the source.
fs::path MoveTaken(const FileDecision& file, const data::MoveOptions& options)
{
    // A different identity means the source is gone, or a later file of the same name now sits
    // there, so the move counts as done.
    if (data::IdentityOf(file.source) != file.identity)
        return file.target;
    std::error_code ec;
    // A target with the same bytes is a cross-device copy that finished before a stop. Only
    // removing the source remains; if that removal fails, the move is run again.
    if (fs::exists(fs::symlink_status(file.target, ec)) && SameBytes(file.source, file.target) &&
        fs::remove(file.source, ec))
        return file.target;
    // Otherwise the move helper does it, and its result, possibly empty, is passed on.
    return data::MoveProcessedFile(file.source, file.target, file.target.parent_path(), options);
}

void DeleteTables(const FileDecision& file)
{
    std::error_code ec;
    // Errors are ignored, so a table that an earlier run already deleted is no failure.
    for (const fs::path& table : file.regsTables)
        fs::remove(table, ec);
}

} // namespace

GroupOutcome ApplyGroup(const GroupRecord& group, data::DbfTable& statist, data::DbfTable& errlog,
                        const data::MoveOptions& moves, const FilePlaced& placed)
{
    GroupOutcome outcome;
    outcome.protocolLost = !WriteLog(group.protocol, outcome.shared);
    outcome.debugLost = !WriteLog(group.debug, outcome.shared);
    data::WriteCountRows(group.counts, statist, errlog);
    // The tables get rows from every group, so their paths go to shared.
    outcome.shared.push_back(statist.Path());
    outcome.shared.push_back(errlog.Path());
    std::exception_ptr failure;
    for (std::size_t i = 0; i < group.files.size(); ++i) {
        const FileDecision& file = group.files[i];
        // Report, move, tables, then the callback: the callback runs only once the file is fully
        // done.
        try {
            PlaceReport(file);
            const fs::path movedTo = MoveTaken(file, moves);
            DeleteTables(file);
            placed(i, movedTo);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
        if (!file.report.empty()) {
            outcome.reports.push_back(file.report);
            outcome.shared.push_back(file.report.parent_path());
        }
        // Both folders of the move are listed, since a rename changes each of them.
        outcome.shared.push_back(file.target.parent_path());
        outcome.shared.push_back(file.source.parent_path());
    }
    if (failure)
        std::rethrow_exception(failure);
    return outcome;
}

} // namespace cycle

/*
 * Replays the groups a stopped cycle left in the journal. Each record is decoded and applied again
 * to statist.dbf and errlog.dbf. With `index`, the files it moved are read back from where they
 * lie and added to a new index. The reports and shared files each group names go into one
 * WrittenFlush. The journal is cleared only after every group, the flush and the index are
 * finished, so a raise before that leaves it whole.
 */
#include "StoppedCycle.h"

#include "GroupEffects.h"
#include "IndexWriter.h"
#include "PackedFileOf.h"
#include "QuietReader.h"
#include "ReaderOptionsOf.h"
#include "WrittenFlush.h"
#include "data/FileNames.h"
#include "kz/Error.h"

namespace fs = std::filesystem;

namespace cycle {

namespace {

data::DbfTable& OpenTable(data::TDmod1& module, data::TableId id, std::string_view name)
{
    // The module gives null for a table it does not hold open; raising here stops before any group
    // is applied.
    data::DbfTable* table = module.Table(id);
    if (table == nullptr)
        throw kz::Error("Не открыта таблица " + std::string(name));
    return *table;
}

// A file a stopped program moved, read where it lies, for the index.
std::optional<ReadFile> ReadMoved(QuietReader& reader, const FileDecision& file,
                                  const fs::path& movedTo)
{
    const std::unique_ptr<swift::TSwfReader> read = reader.Read(movedTo);
    // A moved file the reader cannot read is left out of the index rather than raised.
    if (!read)
        return std::nullopt;
    return ReadFileOf(*read, {movedTo, file.report, file.source.filename().native(),
                              read->FileSize(), file.received});
}

} // namespace

StoppedCycle FinishStoppedCycle(data::TDmod1& module, const kz::Clock& clock, CycleJournal& journal,
                                ParallelSync& sync, bool index)
{
    StoppedCycle done;
    // An empty journal returns at once, with files 0, before the tables are refreshed or anything
    // is opened.
    if (journal.Empty())
        return done;
    module.RefreshTables();
    data::DbfTable& statist = OpenTable(module, data::TableId::Statistic, "statist.dbf");
    data::DbfTable& errlog = OpenTable(module, data::TableId::ErrorLog, "errlog.dbf");
    std::optional<IndexWriter> writer;
    if (index)
        writer.emplace(module.Folders().ProgramDir);
    QuietReader reader(ReaderOptionsOf(module.ProcSettings()), clock,
                       data::ResolveNoCase(module.Folders().ProgramDir, "CONFIG"));
    WrittenFlush written(sync);
    for (const std::string& bytes : journal.Records()) {
        const std::optional<GroupRecord> group = Decode(bytes);
        // A record that does not decode is passed over, and journal.Clear below drops it with the
        // rest.
        if (!group)
            continue;
        const GroupOutcome outcome =
            ApplyGroup(*group, statist, errlog, {}, [&](std::size_t i, const fs::path& movedTo) {
                // Nothing is read without an index, or for a file the group left where it was
                // (empty path).
                if (!writer || movedTo.empty())
                    return;
                if (std::optional<ReadFile> read = ReadMoved(reader, group->files[i], movedTo))
                    writer->Add(std::move(*read));
            });
        // Reports start flushing as soon as the flush allows, while shared files such as logs and
        // tables wait for Finish so each is flushed once.
        written.AddOnce(outcome.reports);
        written.AddShared(outcome.shared);
        done.files += group->files.size();
    }
    written.Finish();
    // An index failure is returned rather than raised, so the journal is still cleared.
    if (writer)
        done.indexFailure = writer->Finish();
    journal.Clear();
    return done;
}

} // namespace cycle

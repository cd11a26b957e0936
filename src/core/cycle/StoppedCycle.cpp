#include "StoppedCycle.h"

#include "FlushWritten.h"
#include "GroupEffects.h"
#include "IndexWriter.h"
#include "PackedFileOf.h"
#include "ReaderOptionsOf.h"
#include "data/FileNames.h"
#include "data/RegsReader.h"
#include "kz/Error.h"
#include "swift/SwfReader.h"

#include <set>

namespace fs = std::filesystem;

namespace cycle {

namespace {

data::DbfTable& OpenTable(data::TDmod1& module, data::TableId id, std::string_view name)
{
    data::DbfTable* table = module.Table(id);
    if (table == nullptr)
        throw kz::Error("Не открыта таблица " + std::string(name));
    return *table;
}

// Reads the files a stopped program moved, where they lie, for the index.
class MovedFileReader {
public:
    MovedFileReader(data::TDmod1& module, const kz::Clock& clock)
        : m_options(ReaderOptionsOf(module.ProcSettings())), m_clock(clock),
          m_fieldTables(data::ResolveNoCase(module.Folders().ProgramDir, "CONFIG"))
    {
    }

    // Nothing when the file cannot be read.
    std::optional<ReadFile> Read(const FileDecision& file, const fs::path& movedTo)
    {
        swift::TSwfReader reader({m_options, m_clock, m_monitor, m_regs, m_fieldTables});
        try {
            reader.CheckFile(movedTo);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (reader.Verdict() == swift::FileVerdict::Unread)
            return std::nullopt;
        return ReadFileOf(reader, {movedTo, file.report, file.source.filename().native(),
                                   reader.FileSize(), file.received});
    }

private:
    swift::ReaderOptions m_options;
    const kz::Clock& m_clock;
    swift::NullMonitor m_monitor;
    data::RegsReader m_regs{true};
    swift::FieldTableCache m_fieldTables;
};

} // namespace

StoppedCycle FinishStoppedCycle(data::TDmod1& module, const kz::Clock& clock, CycleJournal& journal,
                                ParallelSync& sync, bool index)
{
    StoppedCycle done;
    if (journal.Empty())
        return done;
    module.RefreshTables();
    data::DbfTable& statist = OpenTable(module, data::TableId::Statistic, "statist.dbf");
    data::DbfTable& errlog = OpenTable(module, data::TableId::ErrorLog, "errlog.dbf");
    std::optional<IndexWriter> writer;
    if (index)
        writer.emplace(module.Folders().ProgramDir);
    MovedFileReader reader(module, clock);
    std::set<fs::path> written;
    for (const std::string& bytes : journal.Records()) {
        const std::optional<GroupRecord> group = Decode(bytes);
        if (!group)
            continue;
        const GroupOutcome outcome =
            ApplyGroup(*group, statist, errlog, {}, [&](std::size_t i, const fs::path& movedTo) {
                if (!writer || movedTo.empty())
                    return;
                if (std::optional<ReadFile> read = reader.Read(group->files[i], movedTo))
                    writer->Add(std::move(*read));
            });
        written.insert(outcome.written.begin(), outcome.written.end());
        done.files += group->files.size();
    }
    FlushWritten(sync, written);
    if (writer)
        done.indexFailure = writer->Finish();
    journal.Clear();
    return done;
}

} // namespace cycle

#pragma once

#include "GroupRecord.h"
#include "data/DbfTable.h"
#include "data/MoveProcessedFile.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

namespace cycle {

// Where the files and reports of a group went, and which logs lost lines.
struct GroupOutcome {
    bool protocolLost = false;
    bool debugLost = false;
    // Everything written, to be flushed before the journal forgets the
    // group: the reports, each written once, and the logs, tables and
    // folders, which the next groups write too.
    std::vector<std::filesystem::path> reports;
    std::vector<std::filesystem::path> shared;
};

// Called after each file of a group is done: its index in the group and
// where it lies now (empty when DEBUG told that its move failed).
using FilePlaced = std::function<void(std::size_t file, const std::filesystem::path& movedTo)>;

// Does what a group record says, each step so that doing it again changes
// nothing: the logs' lines at their offsets, the tables' rows, each report
// under its name, each file moved from In unless it has gone already (a
// file of the same name that came later is another file), the REGS tables
// read with it deleted. A failure keeps no later file back; the first is
// raised at the end.
GroupOutcome ApplyGroup(const GroupRecord& group, data::DbfTable& statist, data::DbfTable& errlog,
                        const data::MoveOptions& moves, const FilePlaced& placed);

} // namespace cycle

#pragma once

#include "CycleJournal.h"
#include "ParallelSync.h"
#include "data/TDmod1.h"
#include "kz/Clock.h"
#include "kz/UserText.h"

#include <cstddef>
#include <optional>

namespace cycle {

// What finishing a stopped cycle did.
struct StoppedCycle {
    std::size_t files = 0;                    // files of the groups finished
    std::optional<kz::UserText> indexFailure; // the index could not take them
};

// Finishes the groups of files a stopped program left in the journal, under
// the program folder's lock and before anything else touches the folder's
// files: each group done again (their files moved, their lines, rows and
// reports written, each once), its files indexed anew from where they lie,
// with `index`; what they wrote is flushed and the journal emptied. Raises
// kz::Error when a group cannot be done: the journal keeps it then.
StoppedCycle FinishStoppedCycle(data::TDmod1& module, const kz::Clock& clock, CycleJournal& journal,
                                ParallelSync& sync, bool index);

} // namespace cycle

#pragma once

#include "data/TDmod1.h"
#include "kz/Clock.h"
#include "payments/PaymentIndex.h"
#include "swift/reading/ReaderOptions.h"

#include <atomic>
#include <cstddef>
#include <filesystem>

namespace cycle {

enum class IndexUpdateMode {
    Update,  // adds the files of Out and Error the index lacks, forgets those gone
    Rebuild, // makes the index anew from Out and Error
};

struct IndexUpdateResult {
    std::size_t added = 0;      // files read and added
    std::size_t removed = 0;    // indexed files no longer where the index said
    std::size_t unreadable = 0; // files that could not be read
};

// What an update reads of the data module, copied on the caller's thread: the
// update may then run on a thread of its own while the window changes the
// module's folders and switches.
struct IndexUpdateSource {
    data::WorkFolders folders;
    swift::ReaderOptions options;
    std::filesystem::path fieldTables; // the CONFIG folder of the program folder
};

IndexUpdateSource IndexUpdateSourceOf(data::TDmod1& module);

// Brings the payment index of the source's program folder in line with the
// files of Out and Error, reading each missing file as the cycle does, on
// every usable core. Works under the program folder's lock: an update in
// batches of files, so that other programs' cycles go on between them, a
// rebuild throughout, since its index is whole only at its end; `stop`, once
// set, ends it after the files in hand. `progress` is called after each file
// from the reading threads, one call at a time. Throws kz::Error when the
// folder stays busy or the index cannot be written (payments::DamagedIndex
// for a damaged one: a rebuild replaces it).
IndexUpdateResult UpdatePaymentIndex(const IndexUpdateSource& source, const kz::Clock& clock,
                                     IndexUpdateMode mode,
                                     const payments::ProgressCallback& progress,
                                     const std::atomic<bool>* stop = nullptr);

} // namespace cycle

#pragma once

#include "ParallelSync.h"

#include <filesystem>
#include <set>

namespace cycle {

// Flushes each file and folder written to disk, a few dozen side by side at a
// time; those that cannot be opened any more are left out. Raises kz::Error
// naming the first that could not be flushed; a file system that cannot flush
// a folder is no failure.
void FlushWritten(ParallelSync& sync, const std::set<std::filesystem::path>& paths);

} // namespace cycle

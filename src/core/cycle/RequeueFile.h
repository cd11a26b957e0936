#pragma once

#include "data/TDmod1.h"
#include "kz/Clock.h"

#include <filesystem>

namespace cycle {

// Puts a rejected payment file back into In under a free name (never over
// another file), inside the program folder's lock, so that the next cycle
// takes it as any new file. The day's protocol and the user log name both
// paths; the file's error report stays where it is. Returns the file's path
// in In. Raises kz::Error, with nothing moved, when the folder stays busy,
// the file is no longer there, is a link or no regular file, lies outside
// the Error folder (its folders' links and `..` resolved) or In cannot be
// written.
std::filesystem::path RequeueFile(data::TDmod1& module, const kz::Clock& clock,
                                  const std::filesystem::path& rejected);

// The rejected file an error report tells of: where the payment index says
// the cycle moved it (also under another name: the payer's account, or
// numbered in the day's folder); without the index's word the report
// LogErr/<day>/<name>_<N>.err stands for Error/<day>/<name>.
std::filesystem::path RejectedFileOf(const data::WorkFolders& folders,
                                     const std::filesystem::path& report);

} // namespace cycle

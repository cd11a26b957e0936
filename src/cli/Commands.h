#pragma once

#include "CliOptions.h"
#include "data/ProgramFolder.h"

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// The commands of mt102check. Each writes its results to `out`, its
// complaints to `err` (both UTF-8 unless asked for 1251 bytes) and returns the
// exit status: 0 all accepted / done, 1 a file rejected / a cycle error,
// 2 it cannot run.
int RunCheck(const CliOptions& options, const data::ReadingFolders& folders, std::ostream& out,
             std::ostream& err);
// Processes In; without --watch, 3 when a signal ended the run with payment
// files left in In.
int RunProcess(const CliOptions& options, const std::filesystem::path& programDir,
               std::ostream& out, std::ostream& err);
// The five work folders as stored and as used; with --fix the mapped ones
// written into config.ini. 0 when In and Log exist, else 1.
int RunFolders(const CliOptions& options, const std::filesystem::path& programDir,
               std::ostream& out);
// Returns rejected files to In; 1 when some file could not be returned.
int RunRequeue(const CliOptions& options, const std::filesystem::path& programDir,
               std::ostream& out, std::ostream& err);
// Searches the payment index of `programDir`, as grep does: 0 something
// found, 1 nothing, 2 no index or an index that cannot be read.
int RunFind(const CliOptions& options, const std::filesystem::path& programDir, std::ostream& out,
            std::ostream& err);
// Brings the payment index in line with Out and Error (--update) or makes it
// anew (--rebuild); 2 when a signal ended it first.
int RunIndex(const CliOptions& options, const std::filesystem::path& programDir, std::ostream& out,
             std::ostream& err);

// The whole tool: parses `args` (without the program name) and runs the
// command on the program folder chosen for an executable in
// `executableFolder`. Nothing escapes it: a failure is told in Russian with
// status 2.
int RunMt102check(const std::vector<std::string>& args,
                  const std::filesystem::path& executableFolder, std::ostream& out,
                  std::ostream& err);

} // namespace cli

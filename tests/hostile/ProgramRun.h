#pragma once

#include <string>
#include <vector>

namespace hostile {

// What one run of mt102check printed and how it ended.
struct RunResult {
    int status = -1; // exit status; -1 when it did not exit normally (a crash)
    std::string out; // standard output
    std::string err; // standard error
};

// Runs `mt102check process --program-dir DIR` with the clock pinned to
// 12.12.2026 10:00:00, behind `prefix` (for example setpriv and its options).
RunResult RunProcess(const std::string& programDir, const std::vector<std::string>& prefix = {});

// Regular files below `folder` (relative paths), sorted.
std::vector<std::string> FilesBelow(const std::string& folder);

// A generated payment file (1251): valid, or rejected for a wrong IIN.
std::string Payment(bool faulty);

// Writes a file and dates it back, so that the cycle takes it at once.
void DeliverAged(const std::string& path, const std::string& bytes);

} // namespace hostile

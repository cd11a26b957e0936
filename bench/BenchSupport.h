#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

struct Outcome {
    double seconds = 0;
    long peakKb = 0;
    int status = 0;
};

// Runs `args` with standard output discarded; its time and peak memory.
Outcome RunChild(const std::vector<std::string>& args);

// The files of `folder`, sorted.
std::vector<std::string> FilesIn(const std::filesystem::path& folder);

// Runs mt102gen into a fresh `out` with the given options; ends the benchmark
// when it fails.
void Generate(const std::string& mt102gen, const std::filesystem::path& out,
              std::vector<std::string> options);

// Files written within the last second wait for a later cycle: age them.
void Backdate(const std::vector<std::string>& files);

} // namespace bench

#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace cycle {

// The files of In that cycle after cycle are still being written, each with
// the time it was first found so. One written for ten minutes and longer is
// told once; a file that was taken or stopped being written is forgotten.
// The times are the program's clock, so tests move it instead of waiting.
class WritingFiles {
public:
    // Takes the files found being written at `now` and gives the notices
    // (1251 text) of those written for too long, not told before.
    std::vector<std::string> Notices(const std::vector<std::filesystem::path>& writing,
                                     std::chrono::local_seconds now);

private:
    struct Writing {
        std::chrono::local_seconds since;
        bool told = false;
    };

    std::map<std::filesystem::path, Writing> m_files;
};

} // namespace cycle

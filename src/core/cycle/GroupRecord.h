#pragma once

#include "data/DayCounts.h"
#include "data/FileIo.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cycle {

// Lines a log gets from a group of files, written from `offset` on.
struct LogPart {
    std::filesystem::path path; // empty: no log
    std::uint64_t offset = 0;
    std::string bytes;
};

// What becomes of one payment file taken.
struct FileDecision {
    std::filesystem::path source; // in In
    data::FileIdentity identity;  // of the file read there
    std::filesystem::path target; // its place in Out or Error
    std::filesystem::path report; // its error report; empty for an accepted file
    std::string reportText;
    std::vector<std::filesystem::path> regsTables; // read with it, to be deleted
    kz::Date received = kz::kEmptyDate;
};

// The decisions about a group of files and everything written of them: the
// cycle makes it durable before any of it is done, so that whoever takes the
// folder next finishes what a stop cut short.
struct GroupRecord {
    std::vector<FileDecision> files;
    LogPart protocol;
    LogPart debug;
    data::CountRows counts;
};

std::string Encode(const GroupRecord& group);
// Nothing when the bytes are not a whole record.
std::optional<GroupRecord> Decode(std::string_view bytes);

} // namespace cycle

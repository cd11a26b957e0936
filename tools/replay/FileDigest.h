#pragma once

#include "ReplayVariants.h"
#include "data/RegsReader.h"
#include "kz/Clock.h"
#include "swift/reading/FieldTableCache.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace replay {

// What reading one file under one variant gave: the summary a person reads
// and a hash of everything else the reader hands out (the journal items, the
// coded records, the error counts, the monitor note and the report bytes).
struct FileDigest {
    std::string verdict; // Accepted, Rejected, Unread, or Thrown when CheckFile threw
    int errorCount = 0;
    std::string codePage;
    std::string paymentKind;
    std::uint32_t controlSum = 0;
    bool refused = false;
    std::uint64_t hash = 0;
    std::string journal; // what was hashed, readable; filled only when asked for
};

// The summary and the hash as tab-separated columns.
std::string Columns(const FileDigest& digest);

// Reads files with the delivered field tables under a clock pinned to
// 10.03.2026 09:30:00, the time the generated files are made for.
class Replayer {
public:
    Replayer(const std::filesystem::path& configDir, bool keepJournal);

    // `file` is named in the report head as given.
    FileDigest Read(const std::filesystem::path& file, const Variant& variant);

private:
    FileDigest ReadWithSum(const std::filesystem::path& file, const Variant& variant,
                           swift::RegsSource& regs);

    bool m_keepJournal;
    kz::FixedClock m_clock;
    data::RegsReader m_regsBeside{true};
    swift::FieldTableCache m_fieldTables;
};

} // namespace replay

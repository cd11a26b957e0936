#pragma once

#include "FieldDescriptor.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace swift {

// The field tables of the payment kinds, each read once and again only when
// its file has changed (size or modification time). A table is compared with
// its file at its first use after Revalidate, which a processing cycle calls
// once; in between it is served from memory. Safe to share between threads.
class FieldTableCache {
public:
    explicit FieldTableCache(std::filesystem::path configDir = {});

    // The next use of each table looks at its file again; a new folder drops
    // every table read from the old one.
    void Revalidate(const std::filesystem::path& configDir);
    const std::filesystem::path& ConfigDir() const { return m_configDir; }

    // A copy of the table in the file `fileName` of the folder (its name in
    // any letter case), for a reader to mark. Throws kz::Error when the file
    // cannot be read.
    FieldTable Table(std::string_view fileName);

private:
    struct Entry {
        std::uintmax_t size = 0;
        std::int64_t modified = 0; // nanoseconds since the epoch
        std::uint64_t checkedIn = 0;
        FieldTable table;
    };

    std::mutex m_mutex;
    std::filesystem::path m_configDir;
    std::uint64_t m_generation = 1;
    std::map<std::string, Entry, std::less<>> m_entries;
};

} // namespace swift

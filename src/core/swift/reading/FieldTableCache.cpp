/*
 * Serves field tables from memory under one mutex and reloads a table's file only when its size or
 * modification time differs from those of the last load. Revalidate bumps the generation, and
 * Table stats each file at most once per generation.
 */
#include "FieldTableCache.h"

#include "FieldTableFile.h"

#include <sys/stat.h>

namespace swift {

FieldTableCache::FieldTableCache(std::filesystem::path configDir)
    : m_configDir(std::move(configDir))
{
}

void FieldTableCache::Revalidate(const std::filesystem::path& configDir)
{
    const std::lock_guard lock(m_mutex);
    // Tables read from another folder would stand under the same names, so they are dropped.
    if (configDir != m_configDir)
        m_entries.clear();
    m_configDir = configDir;
    ++m_generation;
}

FieldTable FieldTableCache::Table(std::string_view fileName)
{
    const std::lock_guard lock(m_mutex);
    auto found = m_entries.find(fileName);
    if (found == m_entries.end())
        found = m_entries.emplace(std::string(fileName), Entry{}).first;
    Entry& entry = found->second;
    if (entry.checkedIn == m_generation)
        return entry.table;
    const std::filesystem::path path = FindFileIgnoringCase(m_configDir, fileName);
    struct stat info {};
    const bool known = ::stat(path.c_str(), &info) == 0;
    const std::int64_t modified =
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    if (!known || entry.checkedIn == 0 || std::uintmax_t(info.st_size) != entry.size ||
        modified != entry.modified) {
        // Reset first so that, if loading throws, the next call reloads rather than serving the
        // old table.
        entry.checkedIn = 0;
        entry.table = LoadFieldTable(path); // throws for a file that cannot be read
        entry.size = std::uintmax_t(info.st_size);
        entry.modified = modified;
    }
    entry.checkedIn = m_generation;
    return entry.table;
}

} // namespace swift

#pragma once

#include "data/FileIo.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cycle {

// The journal of the cycle's decisions, a file of the program folder written
// and read only under the folder's lock. Each record is framed by its length
// and a check sum, so that one a stop cut short is known and left out.
class CycleJournal {
public:
    explicit CycleJournal(const std::filesystem::path& programDir);

    // The records left by a cycle that did not finish, in their order.
    std::vector<std::string> Records() const;
    bool Empty() const;
    // Appends a record; its flush is the caller's, on Descriptor(). Raises
    // kz::Error when it cannot be written.
    void Append(std::string_view record);
    const std::filesystem::path& Path() const { return m_path; }
    // The open journal, -1 before the first record.
    int Descriptor() const { return m_file.Get(); }
    // Forgets every record: the groups they hold are done and flushed.
    void Clear();

private:
    std::filesystem::path m_path;
    data::FileDescriptor m_file;
};

} // namespace cycle

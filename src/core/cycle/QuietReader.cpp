/*
 * Each Read builds a fresh reader that shares the options, clock, silent monitor, REGS table and
 * field-table cache held in this object.
 */
#include "QuietReader.h"

namespace cycle {

QuietReader::QuietReader(const swift::ReaderOptions& options, const kz::Clock& clock,
                         const std::filesystem::path& fieldTables)
    : m_options(options), m_clock(clock), m_fieldTables(fieldTables)
{
}

std::unique_ptr<swift::TSwfReader> QuietReader::Read(const std::filesystem::path& path)
{
    auto reader = std::make_unique<swift::TSwfReader>(
        swift::ReaderContext{m_options, m_clock, m_monitor, m_regs, m_fieldTables});
    try {
        reader->CheckFile(path);
    } catch (const std::exception&) {
        // Any failure while checking counts as unreadable, so the caller gets no reader either
        // way.
        return nullptr;
    }
    if (reader->Verdict() == swift::FileVerdict::Unread)
        return nullptr;
    return reader;
}

} // namespace cycle

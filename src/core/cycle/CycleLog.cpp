/*
 * Buffers lines in memory and writes them at byte offsets it tracks itself. Parts claimed in order
 * therefore land one after another in the file, even when they are written later. Claim hands out
 * a part and moves the offset past it, and Close writes whatever has not been claimed.
 */
#include "CycleLog.h"

#include "data/FileIo.h"

#include <system_error>

namespace cycle {

// The file is made at once, as the day's protocol is even on a day without files.
CycleLog::CycleLog(const std::filesystem::path& path, Mode mode) : m_path(path)
{
    if (path.empty())
        return;
    if (mode == Mode::Replace) {
        data::WriteTail(path, 0, {});
        return;
    }
    std::error_code ec;
    // Appending starts after the existing content; a file that cannot be sized is created empty.
    if (const auto size = std::filesystem::file_size(path, ec); !ec)
        m_size = size;
    else
        data::WriteTail(path, 0, {});
}

CycleLog::~CycleLog()
{
    Close();
}

void CycleLog::Line(std::string_view text)
{
    if (m_path.empty())
        return;
    m_pending.append(text);
    m_pending.append("\r\n");
}

void CycleLog::Lines(std::initializer_list<std::string_view> texts)
{
    for (std::string_view text : texts)
        Line(text);
}

LogPart CycleLog::Claim()
{
    LogPart part{m_path, m_size, std::move(m_pending)};
    m_pending.clear();
    m_size += part.bytes.size();
    return part;
}

void CycleLog::Close()
{
    if (m_pending.empty())
        return;
    const LogPart part = Claim();
    if (data::WriteTail(part.path, part.offset, part.bytes) != 0)
        m_lost = true;
}

} // namespace cycle

/*
 * Holds each monitor line back until the next line starts or Flush is called, because
 * AppendToLastLine may still extend it; cp1251 text is converted to UTF-8, and paths are written
 * as the system spells them.
 */
#include "ConsoleView.h"

#include "kz/Cp1251Text.h"

namespace cli {

void ConsoleView::AddMonitorLine(std::string_view text, cycle::LineStyle)
{
    Flush();
    m_pending = kz::Utf8FromCp1251(text);
    m_hasPending = true;
}

void ConsoleView::AddMonitorPath(const std::filesystem::path& path, cycle::LineStyle)
{
    Flush();
    m_pending = path.native();
    m_hasPending = true;
}

void ConsoleView::AppendToLastLine(std::string_view text)
{
    m_pending += kz::Utf8FromCp1251(text);
}

void ConsoleView::Flush()
{
    if (!m_hasPending)
        return;
    m_out << m_pending << '\n';
    if (m_flushEachLine)
        m_out.flush();
    m_pending.clear();
    m_hasPending = false;
}

} // namespace cli

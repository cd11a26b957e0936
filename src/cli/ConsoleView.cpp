#include "ConsoleView.h"

#include "kz/Cp1251Text.h"

namespace cli {

void ConsoleView::AddMonitorLine(std::string_view text, cycle::LineStyle)
{
    Flush();
    m_pending = text;
    m_hasPending = true;
}

void ConsoleView::Flush()
{
    if (!m_hasPending)
        return;
    m_out << kz::Utf8FromCp1251(m_pending) << '\n';
    m_pending.clear();
    m_hasPending = false;
}

} // namespace cli

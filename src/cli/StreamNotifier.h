#pragma once

#include "data/UserNotifier.h"
#include "kz/UserText.h"

#include <ostream>
#include <string>

namespace cli {

// A message on a terminal, its line ends as a terminal wants them.
inline void Print(std::ostream& err, const kz::UserText& text)
{
    std::string shown = text.Utf8();
    std::erase(shown, '\r');
    err << shown << '\n';
}

// Start-up messages go to standard error.
class StreamNotifier final : public data::UserNotifier {
public:
    explicit StreamNotifier(std::ostream& err) : m_err(err) {}
    void ShowMessage(const kz::UserText& text) override { Print(m_err, text); }
    void ShowError(const kz::UserText& text) override { Print(m_err, text); }
    void RequestEnd() override { m_endRequested = true; }
    bool EndRequested() const { return m_endRequested; }

private:
    std::ostream& m_err;
    bool m_endRequested = false;
};

} // namespace cli

#pragma once

#include "data/UserNotifier.h"
#include "kz/UserText.h"

#include <ostream>
#include <string>

namespace cli {

// Start-up messages go to standard error.
class StreamNotifier final : public data::UserNotifier {
public:
    explicit StreamNotifier(std::ostream& err) : m_err(err) {}
    void ShowMessage(const kz::UserText& text) override { Show(text); }
    void ShowError(const kz::UserText& text) override { Show(text); }
    void RequestEnd() override { m_endRequested = true; }
    bool EndRequested() const { return m_endRequested; }

private:
    // Line ends as a terminal wants them.
    void Show(const kz::UserText& text)
    {
        std::string shown = text.Utf8();
        std::erase(shown, '\r');
        m_err << shown << '\n';
    }

    std::ostream& m_err;
    bool m_endRequested = false;
};

} // namespace cli

#pragma once

#include "data/UserNotifier.h"

namespace gui {

// Start-up messages in message boxes. Once the end of the program has been
// requested, later messages of the same start-up are not shown: the first
// one is the message the user has to read.
class MessageBoxNotifier final : public data::UserNotifier {
public:
    void ShowMessage(const kz::UserText& text) override;
    void ShowError(const kz::UserText& text) override;
    void RequestEnd() override { m_endRequested = true; }

    bool EndRequested() const { return m_endRequested; }

private:
    bool m_endRequested = false;
};

} // namespace gui

#pragma once

#include "data/UserNotifier.h"
#include "kz/UserText.h"

#include <string>
#include <vector>

namespace data::test {

// Records what the program would show the clerk: "message: …", "error: …" (the
// text in UTF-8) and "end" for a request to end the program.
class RecordingNotifier final : public UserNotifier {
public:
    void ShowMessage(const kz::UserText& text) override
    {
        calls.push_back("message: " + text.Utf8());
    }
    void ShowError(const kz::UserText& text) override { calls.push_back("error: " + text.Utf8()); }
    void RequestEnd() override { calls.push_back("end"); }

    std::vector<std::string> calls;
};

} // namespace data::test

#pragma once

#include "data/UserNotifier.h"
#include "kz/UserText.h"

#include <cstdio>

namespace bench {

// The program's messages on standard error: a benchmark has no one to answer them.
class StderrNotifier final : public data::UserNotifier {
public:
    void ShowMessage(const kz::UserText& text) override
    {
        std::fprintf(stderr, "%s\n", text.Utf8().c_str());
    }
    void ShowError(const kz::UserText& text) override { ShowMessage(text); }
    void RequestEnd() override {}
};

} // namespace bench

#pragma once

#include "data/UserLog.h"

#include <QString>
#include <functional>
#include <string_view>

namespace gui {

// The exception guard of a window command: a failure is written to the user
// log as `context` (UTF-8 text) followed by the exception's text, and nothing
// is shown. Only when the user log itself cannot be written does the user see
// that error in a message box.
void RunGuarded(const data::UserLog& log, std::string_view context,
                const std::function<void()>& command);

// The application's title, the caption of its error messages.
QString AppTitle();

} // namespace gui

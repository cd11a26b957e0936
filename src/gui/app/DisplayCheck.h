#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gui {

// The one line the window program ends with, status 2, where it finds no
// display: the reason, and the way to take files without the window.
std::string NoDisplayLine(std::string_view reason);

// Why the window cannot open, known before Qt starts: no platform chosen
// (QT_QPA_PLATFORM, -platform among Qt's arguments `qtArgs`) and neither
// DISPLAY nor WAYLAND_DISPLAY set. Nothing when Qt may try.
std::optional<std::string> MissingDisplay(const std::vector<std::string>& qtArgs);

// While it lives, Qt's messages are held back; a fatal one (Qt could not
// connect to the display it was given) ends the program with the no-display
// line instead of Qt's abort. The held messages go out when it goes.
class DisplayGuard {
public:
    DisplayGuard();
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

} // namespace gui

#pragma once

namespace gui {

// The standard dialogs speak Russian whatever the system's locale: Qt's own
// Russian translation is loaded when it is installed; without it they stay
// in English, which is no error.
void InstallRussianTranslation();

} // namespace gui

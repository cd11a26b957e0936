#pragma once

namespace gui {

// The standard dialogs speak Russian whatever the system's locale: the
// default locale is Russian (sizes, dates, file types), and Qt's own Russian
// translation is loaded when it is installed; without it the dialogs' words
// stay English, which is no error.
void InstallRussianTranslation();

} // namespace gui

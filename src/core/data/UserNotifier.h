#pragma once

#include "kz/UserText.h"

namespace data {

// What start-up shows the user; the GUI shows message boxes, tests record.
class UserNotifier {
public:
    virtual ~UserNotifier() = default;
    // A plain message box.
    virtual void ShowMessage(const kz::UserText& text) = 0;
    // An error dialog: error icon, one OK button.
    virtual void ShowError(const kz::UserText& text) = 0;
    // The program ends once start-up has completed.
    virtual void RequestEnd() = 0;
};

} // namespace data

/*
 * Catches any exception that escapes Qt's event dispatch in notify and shows its text in a failure
 * box through ShowCaughtFailure.
 */
#include "Application.h"

#include "dialogs/MessageBoxes.h"
#include "dialogs/QtText.h"
#include "kz/Error.h"

namespace gui {

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCaughtFailure();
    }
    return false;
}

void ShowCaughtFailure()
{
    QString text;
    try {
        // A bare rethrow: called outside a catch block, it ends the program through
        // std::terminate.
        throw;
    } catch (const std::exception& e) {
        text = FromUserText(kz::TextOf(e));
    } catch (...) {
        text = QStringLiteral("Непредвиденный сбой программы");
    }
    ShowFailure(text);
}

} // namespace gui

/*
 * Holds the exception guard for window commands and the application title used as the caption of
 * its boxes.
 */
#include "CommandGuard.h"

#include "MessageBoxes.h"
#include "QtText.h"
#include "kz/Error.h"

#include <exception>

namespace gui {

void RunGuarded(const data::UserLog& log, std::string_view context,
                const std::function<void()>& command)
{
    // The outer try catches only a throw from the inner handler, that is, a failed write to the
    // user log.
    try {
        try {
            command();
        } catch (const std::exception& e) {
            log.WriteUserLog((kz::UserText(context) + kz::TextOf(e)).Cp1251());
        }
    } catch (const std::exception& e) {
        ShowFailure(FromUserText(kz::TextOf(e)));
    }
}

QString AppTitle()
{
    return QStringLiteral("Приём SWIFT-файлов");
}

} // namespace gui

#include "CommandGuard.h"

#include "QtText.h"
#include "kz/Cp1251Text.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace gui {

void RunGuarded(const data::UserLog& log, std::string_view context,
                const std::function<void()>& command)
{
    try {
        try {
            command();
        } catch (const std::exception& e) {
            log.WriteUserLog(kz::Cp1251(context) + e.what());
        }
    } catch (const std::exception& e) {
        QMessageBox::critical(QApplication::activeWindow(), AppTitle(), FromCp1251(e.what()));
    }
}

QString AppTitle()
{
    return QStringLiteral("Приём SWIFT-файлов");
}

} // namespace gui

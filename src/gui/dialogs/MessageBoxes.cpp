#include "MessageBoxes.h"

#include <QApplication>

namespace gui {

namespace {

QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const QString& caption,
                                    const QString& text, QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton,
                                    Qt::WindowFlags flags = Qt::Dialog)
{
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow(), flags);
    box.setDefaultButton(defaultButton);
    box.setWindowModality(Qt::ApplicationModal);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

QMessageBox::StandardButton ShowInfo(const QString& text, const QString& caption)
{
    return ShowBox(QMessageBox::Information,
                   caption.isEmpty() ? QStringLiteral("Информация") : caption, text,
                   QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton AskWarning(const QString& text, const QString& caption, int kind)
{
    static constexpr QMessageBox::StandardButton kDefaults[] = {QMessageBox::Yes, QMessageBox::No,
                                                                QMessageBox::Cancel};
    if (kind < 1 || kind > 3)
        return QMessageBox::Cancel;
    return ShowBox(QMessageBox::Warning,
                   caption.isEmpty() ? QStringLiteral("Предупреждение") : caption, text,
                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, kDefaults[kind - 1],
                   Qt::Dialog | Qt::WindowStaysOnTopHint);
}

} // namespace gui

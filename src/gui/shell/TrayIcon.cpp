/*
 * Puts the desktop's system tray behind the TrayIcon interface. NewSystemTrayIcon gives nothing
 * when the desktop has no tray; otherwise it gives a SystemTrayIcon that owns one QSystemTrayIcon
 * tied to the window and passes each call straight to it. Connect turns the tray's activation
 * signal into `clicked` and its message click into `noticeClicked`.
 */
#include "TrayIcon.h"

#include "Glyphs.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <QWidget>

namespace gui {

namespace {

class SystemTrayIcon final : public TrayIcon {
public:
    explicit SystemTrayIcon(QWidget* window) : m_icon(TrayImage(), window) {}

    void Connect(std::function<void()> clicked, std::function<void()> noticeClicked) override
    {
        QObject::connect(&m_icon, &QSystemTrayIcon::activated,
                         [clicked](QSystemTrayIcon::ActivationReason reason) {
                             // Only a single or double click calls `clicked`; any other
                             // activation, such as a context request, calls nothing.
                             if (reason == QSystemTrayIcon::Trigger ||
                                 reason == QSystemTrayIcon::DoubleClick)
                                 clicked();
                         });
        QObject::connect(&m_icon, &QSystemTrayIcon::messageClicked, noticeClicked);
    }
    void SetVisible(bool visible) override { m_icon.setVisible(visible); }
    void SetToolTip(const QString& tip) override { m_icon.setToolTip(tip); }
    void ShowNotice(const QString& title, const QString& text) override
    {
        // Every notice carries the warning icon, whatever its text.
        m_icon.showMessage(title, text, QSystemTrayIcon::Warning);
    }

private:
    // The application's icon where the desktop has one, else the Start glyph.
    static QIcon TrayImage()
    {
        const QIcon own = QApplication::windowIcon();
        return own.isNull() ? QIcon(StartGlyph(0)) : own;
    }

    QSystemTrayIcon m_icon;
};

} // namespace

std::unique_ptr<TrayIcon> NewSystemTrayIcon(QWidget* window)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return nullptr;
    return std::make_unique<SystemTrayIcon>(window);
}

} // namespace gui

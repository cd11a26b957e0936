#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace gui {

// The main window's icon in the desktop's system tray. The window speaks to
// it only through this interface, so that tests can stand in for the tray.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;

    // `clicked` follows a click on the icon, `noticeClicked` one on the
    // last notice shown.
    virtual void Connect(std::function<void()> clicked, std::function<void()> noticeClicked) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetToolTip(const QString& tip) = 0;
    virtual void ShowNotice(const QString& title, const QString& text) = 0;
};

// The desktop's own tray icon with the application's icon; none where the
// desktop has no tray.
std::unique_ptr<TrayIcon> NewSystemTrayIcon(QWidget* window);

} // namespace gui

#pragma once

#include <QApplication>

namespace gui {

// The window program's application object. An exception that a window
// handler lets through must not cross Qt's event dispatch: it is caught here,
// told in a message box titled with the application title, and the event is
// dropped. Handlers guard themselves; this is the last line.
class Application : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override;
};

// Called in a catch block: the exception in hand, told in that message box.
void ShowCaughtFailure();

} // namespace gui

#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace gui {

// A message box as the program asks for it.
struct MessageBoxContent {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    bool topMost = false;
};

using BoxAnswered = std::function<void(QMessageBox::StandardButton)>;

// Every message box of the program goes through ShowMessageBox or
// OpenMessageBox. A hook set here (tests) receives them instead of the
// screen: it answers a modal box at once, and an open box whenever it likes.
class MessageBoxHook {
public:
    virtual ~MessageBoxHook() = default;
    virtual QMessageBox::StandardButton Answer(const MessageBoxContent& box) = 0;
    virtual void Open(const MessageBoxContent& box, BoxAnswered answered) = 0;
};
// nullptr puts the boxes back on the screen.
void SetMessageBoxHook(MessageBoxHook* hook);

// A modal box over the active window; returns the button pressed.
QMessageBox::StandardButton ShowMessageBox(const MessageBoxContent& box);

// A box over `parent` that does not wait: the program goes on, and
// `answered` runs once a button is pressed.
void OpenMessageBox(const MessageBoxContent& box, QWidget* parent, BoxAnswered answered);

// A box of the application's failures: error icon, the application title.
QMessageBox::StandardButton ShowFailure(const QString& text);

// An information box with one OK button over the active window; an empty
// caption reads "Информация".
QMessageBox::StandardButton ShowInfo(const QString& text, const QString& caption = {});

// The button of a warning box that Enter presses.
enum class WarningDefault { Yes, No, Cancel };

// A warning box with Yes, No and Cancel over the active window. An empty
// caption reads "Предупреждение".
QMessageBox::StandardButton AskWarning(const QString& text, const QString& caption,
                                       WarningDefault defaultButton);

} // namespace gui

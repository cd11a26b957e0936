/*
 * Finds out before Qt starts whether a display can be named. While Qt connects, a message handler
 * keeps Qt's messages in a global list. A fatal message prints the no-display line and exits with
 * status 2. The other messages are replayed through qt_message_output once the guard puts the
 * previous handler back.
 */
#include "DisplayCheck.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace gui {

namespace {

// A message with its context; the context's strings (file, function and
// category names) live as long as the program.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// Set by the guard's constructor and put back by its destructor.
QtMessageHandler g_previousHandler = nullptr;
std::vector<HeldMessage> g_held;

bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Non-fatal messages are only stored, and nothing is printed while the guard lives.
    if (type != QtFatalMsg) {
        g_held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    const char* display = std::getenv("DISPLAY");
    const std::string reason =
        "не удалось подключиться к дисплею " + std::string(display != nullptr ? display : "");
    std::fputs((NoDisplayLine(reason) + "\n").c_str(), stderr);
    // _Exit ends the process at once, without destructors or atexit handlers, so control never
    // returns to Qt's fatal handling.
    std::_Exit(2);
}

} // namespace

std::string NoDisplayLine(std::string_view reason)
{
    return "Нет графического дисплея: " + std::string(reason) +
           "; файлы папки In без окна принимает команда mt102check process";
}

std::optional<std::string> MissingDisplay(const std::vector<std::string>& qtArgs)
{
    // An explicit -platform or -platform=... among Qt's arguments counts as a chosen platform, so
    // no variable is checked.
    for (const std::string& arg : qtArgs)
        if (arg == "-platform" || arg.starts_with("-platform="))
            return std::nullopt;
    // An empty variable counts as unset (IsSet); for example, DISPLAY= alone still gives the
    // reason below.
    if (IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"))
        return std::nullopt;
    return "не заданы переменные DISPLAY и WAYLAND_DISPLAY";
}

DisplayGuard::DisplayGuard()
{
    g_previousHandler = qInstallMessageHandler(HoldMessage);
}

DisplayGuard::~DisplayGuard()
{
    qInstallMessageHandler(g_previousHandler);
    // std::exchange takes the held messages and leaves the global list empty for any later guard.
    for (const HeldMessage& held : std::exchange(g_held, {})) {
        const QMessageLogContext context(held.file, held.line, held.function, held.category);
        qt_message_output(held.type, context, held.text);
    }
}

} // namespace gui

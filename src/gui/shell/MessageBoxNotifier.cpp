/*
 * Both notifier methods turn the text into a message box with the program's title and differ only
 * in the icon. Once RequestEnd has been called, nothing more is shown.
 */
#include "MessageBoxNotifier.h"

#include "dialogs/CommandGuard.h"
#include "dialogs/MessageBoxes.h"
#include "dialogs/QtText.h"

namespace gui {

namespace {

void ShowBox(QMessageBox::Icon icon, const kz::UserText& text)
{
    QString shown = FromUserText(text);
    // CR LF pairs become single LF line breaks for the box.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ShowMessageBox({.icon = icon, .caption = AppTitle(), .text = shown});
}

} // namespace

void MessageBoxNotifier::ShowMessage(const kz::UserText& text)
{
    if (!m_endRequested)
        ShowBox(QMessageBox::NoIcon, text);
}

void MessageBoxNotifier::ShowError(const kz::UserText& text)
{
    if (!m_endRequested)
        ShowBox(QMessageBox::Critical, text);
}

} // namespace gui

/*
 * Opens the help page in a QTextBrowser that fills a dialog, after first checking that the page
 * exists.
 */
#include "HelpWindow.h"

#include "dialogs/QtText.h"
#include "kz/Error.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace gui {

HelpWindow::HelpWindow(const QString& page, QWidget* parent) : QDialog(parent)
{
    // The check comes before any widget is built, so a missing page throws kz::Error and no
    // half-made window is left.
    if (!QFileInfo(page).isFile())
        throw kz::Error("Не найдена страница помощи ", ToPath(page));
    setWindowTitle(QStringLiteral("Помощь по работе"));
    // Closing the window deletes it, so a caller can show it without keeping it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 520);
    auto* browser = new QTextBrowser(this);
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(page));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
}

} // namespace gui

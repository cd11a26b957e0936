/*
 * Shows help in a dialog that deletes itself on close. SetHelpFile keeps the help file's path in a
 * function-local static. ShowHelp opens index.html beside that file, at a topic anchor, without
 * waiting.
 */
#include "HelpWindow.h"

#include "QtText.h"
#include "kz/Error.h"

#include <QFileInfo>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace gui {

namespace {

std::filesystem::path& HelpFile()
{
    static std::filesystem::path file;
    return file;
}

} // namespace

HelpWindow::HelpWindow(const QUrl& page, QWidget* parent)
    : QDialog(parent), m_browser(new QTextBrowser(this))
{
    // A missing page throws before any setup, so ShowHelp shows nothing.
    if (!QFileInfo(page.toLocalFile()).isFile())
        throw kz::Error("Не найдена страница помощи ", ToPath(page.toLocalFile()));
    setWindowTitle(QStringLiteral("Помощь по работе"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 520);
    m_browser->setOpenExternalLinks(true);
    m_browser->setSource(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

QUrl HelpWindow::Source() const
{
    return m_browser->source();
}

void SetHelpFile(const std::filesystem::path& helpFile)
{
    HelpFile() = helpFile;
}

HelpWindow* ShowHelp(QWidget* parent, int topic)
{
    QUrl page = QUrl::fromLocalFile(FromPath(HelpFile().parent_path() / "index.html"));
    // Topic 5 gives the fragment #topic-5; zero or a negative topic opens the top of the page.
    if (topic > 0)
        page.setFragment(QStringLiteral("topic-%1").arg(topic));
    auto* help = new HelpWindow(page, parent);
    help->show();
    return help;
}

} // namespace gui

#pragma once

#include <QDialog>
#include <QUrl>
#include <filesystem>

class QTextBrowser;

namespace gui {

// The help window: the help page shipped in the program's help folder,
// opened at a window's topic.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // Raises kz::Error when the page is missing.
    HelpWindow(const QUrl& page, QWidget* parent);

    QUrl Source() const;

private:
    QTextBrowser* m_browser;
};

// The application's help file (help/help.hlp under the program folder); its
// page is index.html beside it.
void SetHelpFile(const std::filesystem::path& helpFile);

// Opens the help over `parent` at `topic`, 0 for the top of the page.
// Raises kz::Error when the page is missing.
HelpWindow* ShowHelp(QWidget* parent, int topic);

} // namespace gui

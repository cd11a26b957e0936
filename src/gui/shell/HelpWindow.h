#pragma once

#include <QDialog>

namespace gui {

// The help window: the help page shipped in the program's help folder.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // Raises std::runtime_error when the page is missing.
    HelpWindow(const QString& page, QWidget* parent);
};

} // namespace gui

#pragma once

#include <QFileDialog>
#include <memory>

namespace gui {

// The program's open-file dialog. Its detail view sizes every column to
// what it shows once the folder is read, so no size or type is cut.
std::unique_ptr<QFileDialog> MakeOpenFileDialog(QWidget* parent, const QString& caption,
                                                const QString& folder);

// Asks for an existing file; empty when the user cancels.
QString AskOpenFile(QWidget* parent, const QString& caption, const QString& folder);

} // namespace gui

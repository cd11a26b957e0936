#pragma once

#include <QMessageBox>
#include <QString>

namespace gui {

// An information box with one OK button over the active window; an empty
// caption reads "Информация".
QMessageBox::StandardButton ShowInfo(const QString& text, const QString& caption = {});

// A warning box with Yes, No and Cancel over the active window; `kind` 1, 2
// or 3 makes Yes, No or Cancel the default button. Any other kind shows
// nothing and answers Cancel. An empty caption reads "Предупреждение".
QMessageBox::StandardButton AskWarning(const QString& text, const QString& caption, int kind);

} // namespace gui

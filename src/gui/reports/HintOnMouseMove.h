#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace gui {

class Tf_MotherDialog;

// While the mouse moves over the dialog or one of `controls`, the dialog
// sends `hint` to the main window's hint panel.
void HintOnMouseMove(Tf_MotherDialog& dialog, const QString& hint, const QList<QWidget*>& controls);

} // namespace gui

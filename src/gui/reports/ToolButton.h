#pragma once

#include <QString>
#include <QStyle>

class QToolButton;
class QWidget;

namespace gui {

// A flat tool button with a picture and its caption beside it.
QToolButton* NewToolButton(QWidget* parent, const QString& name, const QString& caption,
                           QStyle::StandardPixmap icon);

} // namespace gui

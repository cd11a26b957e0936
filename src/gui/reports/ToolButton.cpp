#include "ToolButton.h"

#include <QToolButton>
#include <QWidget>

namespace gui {

QToolButton* NewToolButton(QWidget* parent, const QString& name, const QString& caption,
                           QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    // The icon comes from the parent's style, so `parent` must not be null.
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace gui

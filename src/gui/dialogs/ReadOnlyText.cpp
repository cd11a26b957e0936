/*
 * Makes a plain text box read-only while the mouse and the keyboard can still select in it.
 */
#include "ReadOnlyText.h"

#include <QPlainTextEdit>

namespace gui {

void MakeReadOnly(QPlainTextEdit& text)
{
    text.setReadOnly(true);
    text.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

} // namespace gui

#pragma once

class QPlainTextEdit;

namespace gui {

// A read-only text box as the office knows them: the keys move the caret and
// select (Ctrl+Home, Ctrl+End, Shift with the arrows), the mouse selects,
// nothing edits.
void MakeReadOnly(QPlainTextEdit& text);

} // namespace gui

#pragma once

#include <QIcon>
#include <QPixmap>

namespace gui {

// Image `index` of the Start button's list: 0 stopped (a green arrow),
// 1 running (a red square). 48 x 48.
QPixmap StartGlyph(int index);

enum class ToolGlyph { File, Reports, Service, Help };

// The images of the tool bar buttons, drawn here rather than shipped.
QIcon ToolIcon(ToolGlyph glyph);

} // namespace gui

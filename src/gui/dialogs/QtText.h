#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace gui {

// The core's texts are Windows-1251; widgets show QString.
QString FromCp1251(std::string_view cp1251);
std::string ToCp1251(const QString& text);

} // namespace gui

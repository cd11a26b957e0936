#pragma once

#include "kz/UserText.h"

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

namespace gui {

// The core's texts are Windows-1251; widgets show QString.
QString FromCp1251(std::string_view cp1251);
std::string ToCp1251(const QString& text);

// A text for the user, its paths exactly as the system spells them.
QString FromUserText(const kz::UserText& text);

// A path as the system spells it, and back: a folder typed or browsed in a
// window names the very folder the user sees.
QString FromPath(const std::filesystem::path& path);
std::filesystem::path ToPath(const QString& text);

} // namespace gui

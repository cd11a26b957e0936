/*
 * Converts text between the widgets' QString, the core's Windows-1251 strings and file-system
 * paths. The code page goes through UTF-8, and paths go through Qt's file-name codec in both
 * directions.
 */
#include "QtText.h"

#include "kz/Cp1251Text.h"

#include <QFile>

namespace gui {

QString FromCp1251(std::string_view cp1251)
{
    const std::string utf8 = kz::Utf8FromCp1251(cp1251);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToCp1251(const QString& text)
{
    return kz::Cp1251(text.toStdString());
}

QString FromUserText(const kz::UserText& text)
{
    return QString::fromStdString(text.Utf8());
}

QString FromPath(const std::filesystem::path& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

std::filesystem::path ToPath(const QString& text)
{
    return QFile::encodeName(text).toStdString();
}

} // namespace gui

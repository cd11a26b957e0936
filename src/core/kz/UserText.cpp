/*
 * Holds user text as UTF-8 pieces, each followed by an optional path, and converts only on output.
 * Cp1251 uses PathText for the paths and Utf8 uses ShownPath.
 */
#include "UserText.h"

#include "Cp1251Text.h"
#include "PathText.h"

namespace kz {

UserText::UserText(std::string_view before, std::filesystem::path path, std::string_view after)
    : m_parts{{std::string(before), std::move(path)}}
{
    if (!after.empty())
        m_parts.push_back({std::string(after), {}});
}

UserText UserText::FromCp1251(std::string_view cp1251)
{
    return UserText(Utf8FromCp1251(cp1251));
}

std::string UserText::Cp1251() const
{
    std::string text;
    for (const Part& part : m_parts)
        text += kz::Cp1251(part.utf8) + PathText(part.path);
    return text;
}

std::string UserText::Utf8() const
{
    std::string text;
    for (const Part& part : m_parts)
        text += part.utf8 + ShownPath(part.path).native();
    return text;
}

UserText& UserText::operator+=(const UserText& more)
{
    // Parts are appended rather than flattened, so each path keeps its own encoding rule when the
    // joined text is written out.
    m_parts.insert(m_parts.end(), more.m_parts.begin(), more.m_parts.end());
    return *this;
}

} // namespace kz

/*
 * Decides which field names a part may hold, using tag and code pairs taken from the chosen rows
 * of the field table. It then reports each field of a part whose pair is not among them.
 */
#include "PermittedFields.h"

#include "MessageText.h"
#include "FieldValue.h"
#include "kz/CodePages.h"

namespace swift {

// Example: ":70:/KNP/" has its colon at 3, so the tag is ":70:" and the code is "/KNP/". A name
// without "/" is both its own tag and its own code.
FieldName SplitFieldName(std::string_view name)
{
    if (name.find('/') == std::string_view::npos)
        return {name, name};
    // The tag is the first character and everything up to the next ":".
    const size_t colon = name.find(':', 1);
    const size_t tagLength = colon == std::string_view::npos ? 1 : colon + 1;
    return {name.substr(0, tagLength), name.substr(tagLength)};
}

PermittedFields::PermittedFields(const FieldTable& fields,
                                 const std::function<bool(const FieldDescriptor&)>& chosen)
{
    for (const auto& field : fields)
        if (chosen(field))
            m_keys.insert(Key(field.tag, field.code));
}

bool PermittedFields::Permits(std::string_view name) const
{
    const FieldName parts = SplitFieldName(name);
    return m_keys.contains(Key(parts.tag, parts.code));
}

std::string PermittedFields::Key(std::string_view tag, std::string_view code)
{
    // The LF between tag and code keeps pairs such as "ab","c" and "a","bc" apart.
    std::string key(tag);
    key += '\n';
    key += code;
    return key;
}

void ReportFieldsNotPermitted(const ContentCheck& check, const NameValueList& part,
                              const PermittedFields& permitted, std::string_view suffix,
                              std::string_view intro, std::string_view lineNote)
{
    for (const auto& [name, stored] : part) {
        if (permitted.Permits(name))
            continue;
        const std::string_view code = SplitFieldName(name).code;
        // The error kind is the code plus the suffix. A DOS file's value is converted before it
        // goes into the message.
        check.journal.AddError(
            MessageText({code, suffix}),
            MessageText({intro, code, " - \"", kz::OemTextToAnsi(ValueText(stored), !check.isWin),
                         lineNote, LineNo(stored)}));
    }
}

} // namespace swift

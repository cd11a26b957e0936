/*
 * Works out which field names a part may hold and reports the others. The constructor gathers the
 * names that split back into the chosen descriptors and sorts them. Permits answers by binary
 * search, and its answer is remembered per name id. ReportFieldsNotPermitted walks a part and logs
 * every name that is refused.
 */
#include "PermittedFields.h"

#include "MessageText.h"
#include "kz/CodePages.h"
#include "swift/reading/FieldValue.h"

#include <algorithm>
#include <functional>

namespace swift {

FieldName SplitFieldName(std::string_view name)
{
    if (name.find('/') == std::string_view::npos)
        return {name, name};
    // The tag is the first character and everything up to the next ":".
    const size_t colon = name.find(':', 1);
    // For ":70:/OPV/" the colon after the first byte is at 3, so the tag is the first 4 bytes and
    // the rest is the code; with no such colon the tag is the first byte alone.
    const size_t tagLength = colon == std::string_view::npos ? 1 : colon + 1;
    return {name.substr(0, tagLength), name.substr(tagLength)};
}

PermittedFields::PermittedFields(const FieldTable& fields,
                                 const std::function<bool(const FieldDescriptor&)>& chosen)
{
    // A name splits into one tag and code only, so the names that a
    // descriptor permits are at most one: the one that splits back into it.
    m_names.reserve(fields.size());
    for (const auto& field : fields) {
        if (!chosen(field))
            continue;
        std::string name = field.tag == field.code ? field.tag : field.tag + field.code;
        const FieldName parts = SplitFieldName(name);
        // Only a name that splits back into this descriptor's own tag and code is kept.
        if (parts.tag == field.tag && parts.code == field.code)
            m_names.push_back(std::move(name));
    }
    // The binary search in Permits needs this order.
    std::sort(m_names.begin(), m_names.end());
}

bool PermittedFields::Permits(std::string_view name) const
{
    return std::binary_search(m_names.begin(), m_names.end(), name, std::less<>());
}

bool PermittedFields::Learn(std::uint32_t nameId, std::string_view name) const
{
    if (nameId >= m_verdicts.size())
        m_verdicts.resize(nameId + 1, -1);
    m_verdicts[nameId] = Permits(name) ? 1 : 0;
    return m_verdicts[nameId] == 1;
}

void ReportFieldsNotPermitted(const ContentCheck& check, const NameValueList& part,
                              const PermittedFields& permitted, std::string_view suffix,
                              std::string_view intro, std::string_view lineNote)
{
    // One error per refused field, in the part's order, repeats included.
    for (size_t i = 0; i < part.Size(); ++i) {
        if (permitted.Permits(part.NameIdAt(i), part.NameAt(i)))
            continue;
        const auto [name, stored] = part.At(i);
        const std::string_view code = SplitFieldName(name).code;
        check.journal.AddError(
            MessageText({code, suffix}),
            MessageText({intro, code, " - \"", kz::OemTextToAnsi(ValueText(stored), !check.isWin),
                         lineNote, LineNo(stored)}));
    }
}

} // namespace swift

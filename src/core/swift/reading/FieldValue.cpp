/*
 * Rebuilds the text forms of a field value for callers that work with the stored form "text TAB
 * line".
 */
#include "FieldValue.h"

namespace swift {

std::string LineNo(const FieldValue& value)
{
    if (!value.present)
        return {};
    std::string lineNo;
    if (const size_t tab = value.text.find('\t'); tab != std::string_view::npos) {
        lineNo = value.text.substr(tab + 1);
        lineNo += '\t';
    }
    lineNo += std::to_string(value.line);
    return lineNo;
}

std::string StoredForm(const FieldValue& value)
{
    if (!value.present)
        return {};
    std::string stored(value.text);
    stored += '\t';
    stored += std::to_string(value.line);
    return stored;
}

} // namespace swift

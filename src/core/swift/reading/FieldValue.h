#pragma once

#include <string>
#include <string_view>

namespace swift {

// A field as the reader found it: its text in the file's own bytes and the
// number of the file line on which it stood; an absent field is not present.
struct FieldValue {
    std::string_view text;
    int line = 0;
    bool present = false;
    bool mayHoldTab = true; // false when the text is known to hold no TAB
};

// The field's text up to its first TAB (the stored form "text TAB line" was
// always split there); empty for an absent field.
inline std::string_view ValueText(const FieldValue& value)
{
    return value.mayHoldTab ? value.text.substr(0, value.text.find('\t')) : value.text;
}

// The field's line number as text; empty for an absent field. For a text that
// holds a TAB, what follows that TAB comes first, as the stored form read.
std::string LineNo(const FieldValue& value);

// The whole stored form "text TAB line"; empty for an absent field.
std::string StoredForm(const FieldValue& value);

} // namespace swift

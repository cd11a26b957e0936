#pragma once

#include "ContentCheck.h"
#include "PersonCheck.h"
#include "swift/reading/FieldValue.h"
#include "swift/reading/NameValueList.h"

#include <string>
#include <string_view>

namespace swift {

// The part of a message a field stands in: the header part or a list entry.
enum class Part { Header, List };

// What the value rules of one file look up once: the payer's economic sector
// and the keys of the person fields of every entry.
struct FileFacts {
    explicit FileFacts(const ParsedMessage& message);

    int sector;
    PersonKeys person;
};

// A field its part holds, as a value rule sees it.
struct PresentField {
    const ContentCheck& check;
    const FieldDescriptor& descriptor;
    const NameValueList& part; // the header part, or the list entry holding the field
    FieldValue stored;
    const FileFacts& facts;

    std::string_view Value() const { return ValueText(stored); }
    std::string Line() const { return LineNo(stored); }
    FieldValue HeaderValue(std::string_view name) const
    {
        return check.message.Header().Value(name);
    }
    // The value as the messages quote a name: in 1251 even from a DOS file.
    std::string Converted() const;
    void AddError(std::string_view code, std::string_view text) const
    {
        check.journal.AddError(code, text);
    }
};

using ValueCheck = void (*)(const PresentField&);

// A row of the rule table: the check of the value of the field whose code
// (column 2 of the field table) is `code`, wherever `part` holds it.
struct FieldRule {
    std::string_view errors; // the error codes the check reports, blank-separated
    Part part;
    std::string_view code;
    ValueCheck check;
};

// The value check of a field code in a part; null for a field that is only
// tested for presence.
ValueCheck RuleFor(Part part, std::string_view code);

} // namespace swift

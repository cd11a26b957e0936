#pragma once

#include "ContentCheck.h"
#include "FieldRules.h"
#include "PermittedFields.h"

#include <string>
#include <string_view>
#include <vector>

namespace swift {

// The field table's descriptors of one part, each with the key its field is
// stored under, what its presence or absence reports and its value check,
// worked out once per file; checks the header part or one list entry after
// another against them. The list part is bound after the header part is
// checked, when the table knows which fields the header holds.
class PartFields {
public:
    PartFields(const ContentCheck& check, Part part);

    // In the order of the field table: the presence of each field and the
    // value check of each present one; then, in the order of `fields`, every
    // field the part may not hold.
    void Check(const NameValueList& fields) const;

private:
    // How a field the part may not hold is reported.
    struct NotPermitted {
        std::string_view suffix; // of the error code
        std::string_view intro;
        std::string_view lineNote;
    };
    struct Bound {
        FieldDescriptor& descriptor;
        FieldKey key;
        const std::string* ifMissing; // the message when the part lacks the field; null: none
        const std::string* ifPresent; // the message when the part holds it; null: none
        ValueCheck check;             // null: presence only
    };

    static NotPermitted NotPermittedIn(Part part);
    Bound Bind(FieldDescriptor& descriptor) const;
    void ReportPresence(const FieldDescriptor& descriptor, const std::string& text) const;

    const ContentCheck& m_check;
    Part m_part;
    FileFacts m_facts;
    std::vector<Bound> m_bound;
    PermittedFields m_permitted;
    NotPermitted m_notPermitted;
};

} // namespace swift

#pragma once

#include "ContentCheck.h"
#include "FieldRules.h"
#include "PermittedFields.h"

#include <vector>

namespace swift {

// The field table's descriptors of one part, each with the key its field is
// stored under and its value check, worked out once per file; checks the
// header part or one list entry after another against them.
class PartFields {
public:
    PartFields(const ContentCheck& check, Part part);

    // In the order of the field table: the presence of each field and the
    // value check of each present one; then, in the order of `fields`, every
    // field the part may not hold.
    void Check(const NameValueList& fields) const;

private:
    struct Bound {
        FieldDescriptor& descriptor;
        FieldKey key;
        ValueCheck check; // null: presence only
    };

    bool Present(FieldDescriptor& descriptor, bool present) const;

    const ContentCheck& m_check;
    Part m_part;
    FileFacts m_facts;
    std::vector<Bound> m_bound;
    PermittedFields m_permitted;
};

} // namespace swift

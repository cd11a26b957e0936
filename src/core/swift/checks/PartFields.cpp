#include "PartFields.h"

#include "swift/reading/MessageTexts.h"

namespace swift {
namespace {

bool InHeaderPart(const FieldDescriptor& descriptor)
{
    return descriptor.header;
}

bool InListPart(const FieldDescriptor& descriptor)
{
    return !descriptor.header || descriptor.either;
}

auto PartFilter(Part part)
{
    return part == Part::Header ? InHeaderPart : InListPart;
}

// Marks whether the header part holds the field; a mandatory field that may
// stand only there is missing.
bool HeaderPresence(const ContentCheck& check, FieldDescriptor& descriptor, bool present)
{
    descriptor.held = present;
    if (!present && descriptor.mandatory && descriptor.HeaderOnly())
        check.journal.AddError(descriptor.code + "-1-",
                               Texts().headerFieldMissing + descriptor.code);
    return present;
}

// A field that may stand in either part is given in one of them only; any
// other mandatory field is missing from the entry.
bool ListPresence(const ContentCheck& check, const FieldDescriptor& descriptor, bool present)
{
    const bool inHeader = descriptor.either && descriptor.held;
    if (present && inHeader)
        check.journal.AddError(descriptor.code + "-3-",
                               Texts().periodAlsoInHeader + descriptor.code);
    else if (!present && descriptor.mandatory && !inHeader)
        check.journal.AddError(descriptor.code + "-3-", Texts().listFieldMissing + descriptor.code);
    return present;
}

} // namespace

PartFields::PartFields(const ContentCheck& check, Part part)
    : m_check(check), m_part(part), m_facts(check.message),
      m_permitted(check.fields, PartFilter(part))
{
    const auto inPart = PartFilter(part);
    for (FieldDescriptor& descriptor : check.fields)
        if (inPart(descriptor))
            m_bound.push_back({descriptor, check.message.Key(descriptor.LookupName()),
                               RuleFor(part, descriptor.code)});
}

bool PartFields::Present(FieldDescriptor& descriptor, bool present) const
{
    return m_part == Part::Header ? HeaderPresence(m_check, descriptor, present)
                                  : ListPresence(m_check, descriptor, present);
}

void PartFields::Check(const NameValueList& fields) const
{
    for (const Bound& bound : m_bound) {
        const FieldValue stored = fields.Value(bound.key);
        if (Present(bound.descriptor, stored.present) && bound.check)
            bound.check({m_check, bound.descriptor, fields, stored, m_facts});
    }
    const MessageTexts& texts = Texts();
    if (m_part == Part::Header)
        ReportFieldsNotPermitted(m_check, fields, m_permitted, "-2-", texts.headerFieldNotPermitted,
                                 texts.headerFieldLineNote);
    else
        ReportFieldsNotPermitted(m_check, fields, m_permitted, "-4-", texts.listFieldNotPermitted,
                                 texts.quotedLineMark);
}

} // namespace swift

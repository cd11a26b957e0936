/*
 * Binds the field table to one part once, then checks any number of name-value lists with it. The
 * constructor keeps the descriptors the part may hold, each with its lookup key, its presence
 * messages and its value rule. Check walks them in table order. In the header it also records in
 * each descriptor whether the field is held, and Bind of a list PartFields reads that mark. So the
 * header must be checked before the list PartFields is constructed, as RunContentChecks does.
 */
#include "PartFields.h"

#include "swift/reading/MessageTexts.h"

namespace swift {
namespace {

using DescriptorFilter = bool (*)(const FieldDescriptor&);

bool InHeaderPart(const FieldDescriptor& descriptor)
{
    return descriptor.header;
}

bool InListPart(const FieldDescriptor& descriptor)
{
    // A field marked `either` passes both filters, so it is bound in each part.
    return !descriptor.header || descriptor.either;
}

// The descriptors of the fields a part may hold.
DescriptorFilter PartFilter(Part part)
{
    return part == Part::Header ? InHeaderPart : InListPart;
}

} // namespace

PartFields::PartFields(const ContentCheck& check, Part part)
    : m_check(check), m_part(part), m_facts(check.message),
      m_permitted(check.fields, PartFilter(part)), m_notPermitted(NotPermittedIn(part))
{
    const DescriptorFilter inPart = PartFilter(part);
    // Descriptors are kept in field-table order, and that order fixes the order of the reports.
    for (FieldDescriptor& descriptor : check.fields)
        if (inPart(descriptor))
            m_bound.push_back(Bind(descriptor));
}

PartFields::NotPermitted PartFields::NotPermittedIn(Part part)
{
    const MessageTexts& texts = Texts();
    if (part == Part::Header)
        return {"-2-", texts.headerFieldNotPermitted, texts.headerFieldLineNote};
    // The suffixes "-2-" in the header and "-4-" in an entry make up the codes of fields the part
    // may not hold.
    return {"-4-", texts.listFieldNotPermitted, texts.quotedLineMark};
}

// In the header part a mandatory field that may stand only there is missing.
// In an entry a field that may stand in either part is given in one of them
// only, and any other mandatory field is missing.
PartFields::Bound PartFields::Bind(FieldDescriptor& descriptor) const
{
    const MessageTexts& texts = Texts();
    Bound bound{descriptor, m_check.message.Key(descriptor.LookupName()), nullptr, nullptr,
                RuleFor(m_part, descriptor.code)};
    if (m_part == Part::Header) {
        if (descriptor.mandatory && descriptor.HeaderOnly())
            bound.ifMissing = &texts.headerFieldMissing;
    } else if (descriptor.either && descriptor.held) {
        bound.ifPresent = &texts.periodAlsoInHeader;
    } else if (descriptor.mandatory) {
        bound.ifMissing = &texts.listFieldMissing;
    }
    return bound;
}

void PartFields::ReportPresence(const FieldDescriptor& descriptor, const std::string& text) const
{
    // Presence codes are the field code plus "-1-" in the header or "-3-" in an entry, e.g.
    // ":59:-1-".
    m_check.journal.AddError(descriptor.code + (m_part == Part::Header ? "-1-" : "-3-"),
                             text + descriptor.code);
}

void PartFields::Check(const NameValueList& fields) const
{
    const bool marksHeld = m_part == Part::Header;
    for (const Bound& bound : m_bound) {
        const FieldValue stored = fields.Value(bound.key);
        // This mark is what a later list PartFields reads in Bind.
        if (marksHeld)
            bound.descriptor.held = stored.present;
        // A null text means this state of the field needs no report.
        if (const std::string* text = stored.present ? bound.ifPresent : bound.ifMissing)
            ReportPresence(bound.descriptor, *text);
        // Value rules run only on fields that are present.
        if (stored.present && bound.check)
            bound.check({m_check, bound.descriptor, fields, stored, m_facts});
    }
    // Last, any field outside the permitted descriptors is reported with the part's suffix and
    // texts.
    ReportFieldsNotPermitted(m_check, fields, m_permitted, m_notPermitted.suffix,
                             m_notPermitted.intro, m_notPermitted.lineNote);
}

} // namespace swift

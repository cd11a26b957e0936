#pragma once

#include "ContentCheck.h"
#include "swift/reading/FieldDescriptor.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace swift {

// A stored field name split as the field table writes it.
struct FieldName {
    std::string_view tag;  // ":70:"; the whole name when it holds no "/"
    std::string_view code; // "/OPV/"; the whole name when it holds no "/"
};

// ":70:/OPV/" gives ":70:" and "/OPV/"; ":21:" gives ":21:" twice.
FieldName SplitFieldName(std::string_view name);

// The fields a part of the message may hold: those whose tag and code some
// chosen descriptor has exactly (letter case counts).
class PermittedFields {
public:
    PermittedFields(const FieldTable& fields,
                    const std::function<bool(const FieldDescriptor&)>& chosen);
    PermittedFields(const PermittedFields&) = delete;
    PermittedFields& operator=(const PermittedFields&) = delete;
    bool Permits(std::string_view name) const;
    // The same, remembered by the name's id within its message.
    bool Permits(std::uint32_t nameId, std::string_view name) const
    {
        if (nameId < m_verdicts.size() && m_verdicts[nameId] >= 0)
            return m_verdicts[nameId] == 1;
        return Learn(nameId, name);
    }

private:
    bool Learn(std::uint32_t nameId, std::string_view name) const;

    // The stored names that split into a chosen descriptor, sorted: a file
    // asks about each of its few dozen names once, so a search beats a hash
    // set that would cost an allocation per name for every file.
    std::vector<std::string> m_names;
    mutable std::vector<signed char> m_verdicts; // by name id: -1 unknown, 0 no, 1 yes
};

// Reports each field of `part` that `permitted` does not allow, in order, as
// "{code}{suffix}" with "{intro}{code} - \"{value}{lineNote}{line}"; the
// value is quoted in 1251 even from a DOS file.
void ReportFieldsNotPermitted(const ContentCheck& check, const NameValueList& part,
                              const PermittedFields& permitted, std::string_view suffix,
                              std::string_view intro, std::string_view lineNote);

} // namespace swift

#pragma once

#include "ContentCheck.h"
#include "swift/reading/NameValueList.h"
#include "swift/reading/ParsedMessage.h"

#include <array>
#include <string_view>

namespace swift {

// What the person check looks up in every entry, resolved once per file.
struct PersonKeys {
    explicit PersonKeys(const ParsedMessage& message);

    std::array<FieldKey, 3> names; // surname, first name, patronymic
    FieldKey birthDate;
    FieldKey operationCode;
    std::string_view purposeCode; // value text of the header's ":70:/KNP/"
};

// One employee of a list entry: the characters of surname, first name and
// patronymic, that not all are empty, the date of birth, and the operation
// code against the purpose code of the header part.
void CheckPerson(const ContentCheck& check, const NameValueList& entry, const PersonKeys& keys);

} // namespace swift

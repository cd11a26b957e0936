#pragma once

#include "ContentCheck.h"
#include "NameValueList.h"

namespace swift {

// One employee of a list entry: the characters of surname, first name and
// patronymic, that not all are empty, the date of birth, and the operation
// code against the purpose code of the header part.
void CheckPerson(const ContentCheck& check, const NameValueList& entry);

} // namespace swift

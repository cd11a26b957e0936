#pragma once

#include "kz/Clock.h"
#include "swift/reading/DecimalAmount.h"
#include "swift/reading/ErrorJournal.h"
#include "swift/reading/FieldDescriptor.h"
#include "swift/reading/ParsedMessage.h"
#include "swift/reading/ReaderOptions.h"

namespace swift {

// What the content checks of one payment file read and write: the fields as
// read, the field table of the payment kind (whose held marks the header
// check sets), the journal every finding goes to, and the running list total.
struct ContentCheck {
    const ParsedMessage& message;
    FieldTable& fields;
    ErrorJournal& journal;
    const ReaderOptions& options;
    const kz::Clock& clock;
    bool isWin;               // the file is Windows-1251/KZ-1048; else DOS 866 (or undecided)
    bool refused;             // a UTF file: the header and list parts are not checked
    DecimalAmount& listTotal; // sum of the positive list amounts
};

// The checks that follow the choice of the payment kind, in order: the header
// part, every list entry, then the ":32A:" total under no entry heading.
void RunContentChecks(const ContentCheck& check);

} // namespace swift

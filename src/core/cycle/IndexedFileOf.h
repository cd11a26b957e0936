#pragma once

#include "payments/PaymentRecord.h"
#include "swift/SwfReader.h"

namespace cycle {

// What the payment index keeps of a file the reader has checked: its verdict,
// header and every entry it could read, texts decoded to UTF-8 from the
// file's code page. Where the file lies and when it came are the caller's.
payments::IndexedFile IndexedFileOf(const swift::TSwfReader& reader);

} // namespace cycle

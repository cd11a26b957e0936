#pragma once

#include "payments/PackedEntries.h"
#include "swift/SwfReader.h"

#include <filesystem>
#include <string>

namespace cycle {

// Where a file taken lies, and when it came.
struct FilePlace {
    std::filesystem::path path;       // in Out or Error
    std::filesystem::path reportPath; // of a rejected file
    std::string receivedName;
    std::uintmax_t size = 0;
    kz::Date received = kz::kEmptyDate;
};

// What the payment index keeps of a file the reader has checked: its verdict,
// header and every entry it could read, texts decoded to UTF-8 from the
// file's code page, the entries packed as they are read.
payments::PackedFile PackedFileOf(const swift::TSwfReader& reader, FilePlace place);

} // namespace cycle

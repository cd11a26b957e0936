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

// A file the reader has checked, as it is handed to the index: its verdict
// and header decoded to UTF-8, its entries' fields copied as they stand,
// so that the reading thread only copies and the writer's thread packs.
struct ReadFile {
    payments::IndexedFile head;
    // Each entry eight texts, every one a varint length and bytes: number,
    // IIN, surname, name, patronymic, birth date, amount, period.
    std::string entryTexts;
    bool kz1048 = false; // the texts' code page: KZ-1048, else DOS 866
};

ReadFile ReadFileOf(const swift::TSwfReader& reader, FilePlace place);

// What the payment index keeps of a file read: the entries packed with their
// texts trimmed, names decoded to UTF-8, the amount as decimal text.
payments::PackedFile PackedFileOf(ReadFile file);

} // namespace cycle

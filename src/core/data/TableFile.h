#pragma once

#include "FileIo.h"

#include <optional>
#include <shapefil.h>

namespace data {

// File access of an open table for shapelib, on POSIX calls. Reads come from
// a block read ahead and from the table header kept since the open; writes go
// to the file at once, those in a row that follow each other in one call, so
// that a post costs one write of the row and one of the header and nothing
// is read back.
//
// `path` is opened in place of any ".dbf" name shapelib asks for (shapelib
// itself would try only "name.dbf" and "name.DBF").
SAHooks TableFileHooks();

// A table opened through these hooks and the file under it; both are null
// when the table could not be opened.
struct OpenedTableFile {
    DBFHandle handle = nullptr;
    SAFile file = nullptr;
};
OpenedTableFile OpenTableFile(const char* path);

// The first write failure on the table's file since the last call, or 0.
Errno TakeWriteError(SAFile file);

// What the fixed head of a table file says of its rows.
struct TableShape {
    int records = 0;
    int headerLength = 0;
    int recordLength = 0;
};

// Forgets every byte read ahead and reads the head of the file again, as
// another program may have written it since; nullopt when it cannot be read.
std::optional<TableShape> RereadShape(SAFile file);

// Whether `path` still names the file the table has open (not one put in
// its place since).
bool StillAt(SAFile file, const char* path);

} // namespace data

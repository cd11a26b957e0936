#pragma once

#include "FieldDescriptor.h"

#include <filesystem>
#include <string_view>

namespace swift {

// One line of a field table file: six columns, each ended by ";" and trimmed.
// A comment ("//") or empty line gives a descriptor that matches no field.
FieldDescriptor ParseFieldTableLine(std::string_view line);

// Every line of the file, in order, one descriptor each (lines end at CR, LF
// or CR LF). Throws kz::Error when the file cannot be read.
FieldTable LoadFieldTable(const std::filesystem::path& path);

// `name` inside `folder`, its letter case as found on disk; the exact name when
// nothing matches (so that opening it reports the missing file).
std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& folder,
                                           std::string_view name);

} // namespace swift

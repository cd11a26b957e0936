/*
 * Reads the semicolon-separated field table files into FieldDescriptor lists, and finds a file in
 * a folder whatever the letter case of its name. LoadFieldTable reads the whole file, splits it
 * with ForEachTextLine and parses each line with ParseFieldTableLine. It keeps one descriptor per
 * line, blank and comment lines included, so descriptors line up with file lines.
 */
#include "FieldTableFile.h"

#include "FileBytes.h"
#include "FileContent.h"
#include "kz/CaseFold.h"

#include <array>

namespace swift {

namespace {

constexpr size_t kColumns = 6;

std::string_view TrimControls(std::string_view text)
{
    // Every byte up to and including the blank counts as a control here, so TABs and CRs are
    // trimmed as well.
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

// The columns of a line; a column whose ";" is missing is empty, and so is
// every column after it.
std::array<std::string_view, kColumns> SplitColumns(std::string_view line)
{
    std::array<std::string_view, kColumns> columns;
    for (auto& column : columns) {
        const size_t semicolon = line.find(';');
        // Text after the last ";" is not a column: "a;b" gives "a" and five empty columns.
        if (semicolon == std::string_view::npos)
            break;
        column = TrimControls(line.substr(0, semicolon));
        line.remove_prefix(semicolon + 1);
    }
    return columns;
}

} // namespace

FieldDescriptor ParseFieldTableLine(std::string_view line)
{
    FieldDescriptor field;
    if (line.starts_with("//"))
        return field;
    const auto columns = SplitColumns(line);
    field.tag = columns[0];
    field.code = columns[1];
    field.spare = columns[2];
    field.caption = columns[3];
    // A "2" in column 5 sets both either and header, so HeaderOnly and ListOnly are both false for
    // it.
    field.either = columns[4] == "2";
    field.header = columns[4] == "1" || field.either;
    field.mandatory = columns[5] == "1";
    return field;
}

FieldTable LoadFieldTable(const std::filesystem::path& path)
{
    const FileBytes bytes = FileBytes::Load(path);
    FieldTable table;
    ForEachTextLine(bytes.View(), [&table](std::string_view line) {
        table.push_back(ParseFieldTableLine(line));
    });
    return table;
}

std::filesystem::path FindFileIgnoringCase(const std::filesystem::path& folder,
                                           std::string_view name)
{
    const std::filesystem::path exact = folder / name;
    if (std::filesystem::exists(exact))
        return exact;
    const std::string wanted = kz::UpperCp1251(name);
    std::error_code error;
    // When the folder cannot be read, error is set and the loop runs no step, so the exact path is
    // returned.
    for (const auto& item : std::filesystem::directory_iterator(folder, error)) {
        if (kz::UpperCp1251(item.path().filename().string()) == wanted)
            return item.path();
    }
    return exact;
}

} // namespace swift

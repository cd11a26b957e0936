#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace data {

// A text file read line by line. Lines end in LF or CR LF; a CR elsewhere is
// dropped; a Ctrl-Z at the start of a line ends the file.
struct TextFile {
    std::ifstream stream;
    bool ended = false;
};

// Opens `path` for reading; raises kz::Error when it cannot.
void OpenTextForRead(TextFile& file, const std::filesystem::path& path);
// The next line without its end; false at the end of the file.
bool ReadTextLine(TextFile& file, std::string& line);
bool TextAtEnd(TextFile& file);
void CloseText(TextFile& file);

} // namespace data

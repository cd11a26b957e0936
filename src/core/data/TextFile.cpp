/*
 * Reads a file opened in binary mode one line at a time. It stops at end of stream or at a Ctrl-Z
 * where the next line would begin. `ended` caches that finding, and CloseText sets it so that a
 * closed file reads as ended.
 */
#include "TextFile.h"

#include "kz/Error.h"

#include <algorithm>

namespace data {

namespace {
constexpr char kCtrlZ = '\x1A';
} // namespace

void OpenTextForRead(TextFile& file, const std::filesystem::path& path)
{
    file.stream.open(path, std::ios::binary);
    file.ended = false;
    if (!file.stream)
        throw kz::Error("Не удалось открыть файл ", path);
}

bool TextAtEnd(TextFile& file)
{
    if (!file.ended) {
        const auto next = file.stream.peek();
        file.ended = next == std::char_traits<char>::eof() || next == kCtrlZ;
    }
    return file.ended;
}

bool ReadTextLine(TextFile& file, std::string& line)
{
    line.clear();
    if (TextAtEnd(file))
        return false;
    std::getline(file.stream, line);
    // Binary mode keeps CR, so every CR is removed, not only one before the LF.
    std::erase(line, '\r');
    return true;
}

void CloseText(TextFile& file)
{
    if (file.stream.is_open())
        file.stream.close();
    file.ended = true;
}

} // namespace data

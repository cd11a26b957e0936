/*
 * Reads a file whole into a string and derives what the checks use. The content ends at the first
 * NUL byte. The control sum is the ELF hash of the content's lines, each followed by CR LF.
 */
#include "FileContent.h"

#include "ControlSum.h"
#include "kz/Error.h"

#include <fstream>

namespace swift {

std::string LoadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    // The size is taken separately; a stream that failed to open, or a size that cannot be read,
    // throws the same error.
    const auto size = std::filesystem::file_size(path, error);
    if (!in || error)
        throw kz::Error("Не удалось прочитать файл ", path);
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), std::streamsize(size)))
        throw kz::Error("Не удалось прочитать файл ", path);
    return bytes;
}

std::string_view ContentBytes(std::string_view buffer)
{
    // With no NUL, find returns npos and substr keeps the whole buffer.
    return buffer.substr(0, buffer.find('\0'));
}

std::uint32_t ContentControlSum(std::string_view buffer)
{
    static constexpr std::string_view lineEnd = "\r\n";
    ElfHash hash;
    // Each line, as ForEachTextLine hands it over, is hashed followed by CR LF.
    ForEachTextLine(ContentBytes(buffer), [&hash](std::string_view line) {
        hash.Add(line);
        hash.Add(lineEnd);
    });
    return hash.Value();
}

} // namespace swift

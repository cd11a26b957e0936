#include "FileContent.h"

#include "ControlSum.h"
#include "kz/Cp1251Text.h"

#include <fstream>
#include <stdexcept>

namespace swift {

std::string LoadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!in || error)
        throw std::runtime_error(kz::Cp1251("Не удалось прочитать файл ") + path.string());
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), std::streamsize(size)))
        throw std::runtime_error(kz::Cp1251("Не удалось прочитать файл ") + path.string());
    return bytes;
}

std::string_view ContentBytes(std::string_view buffer)
{
    return buffer.substr(0, buffer.find('\0'));
}

std::uint32_t ContentControlSum(std::string_view buffer)
{
    static constexpr std::string_view lineEnd = "\r\n";
    ElfHash hash;
    ForEachTextLine(ContentBytes(buffer), [&hash](std::string_view line) {
        hash.Add(line);
        hash.Add(lineEnd);
    });
    return hash.Value();
}

} // namespace swift

#include "FileContent.h"

#include "ControlSum.h"

#include <fstream>
#include <stdexcept>

namespace swift {

std::string LoadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (!in || error)
        throw std::runtime_error("Cannot read file " + path.string());
    std::string bytes(size, '\0');
    if (!in.read(bytes.data(), std::streamsize(size)))
        throw std::runtime_error("Cannot read file " + path.string());
    return bytes;
}

std::string_view ContentBytes(std::string_view buffer)
{
    return buffer.substr(0, buffer.find('\0'));
}

// One pass over the bytes: every line end (CR, LF or CR LF) is hashed as CR LF,
// and a last line without one gets it too.
std::uint32_t ContentControlSum(std::string_view buffer)
{
    const std::string_view content = ContentBytes(buffer);
    ElfHash hash;
    bool lineOpen = false;
    for (size_t i = 0; i < content.size(); ++i) {
        const char c = content[i];
        lineOpen = c != '\r' && c != '\n';
        if (lineOpen) {
            hash.AddByte(static_cast<unsigned char>(c));
            continue;
        }
        hash.AddByte('\r');
        hash.AddByte('\n');
        if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
            ++i;
    }
    if (lineOpen) {
        hash.AddByte('\r');
        hash.AddByte('\n');
    }
    return hash.Value();
}

} // namespace swift

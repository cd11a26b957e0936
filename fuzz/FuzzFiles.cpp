/*
 * Gives the fuzz harnesses one private temporary folder and writes input bytes into files there.
 * The folder is made with mkdtemp on first use and removed at exit. A write replaces the whole
 * file and throws when it fails.
 */
#include "FuzzFiles.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace fuzz {

namespace {

std::filesystem::path MakeWorkFolder()
{
    // mkdtemp replaces the six X characters in place, so `pattern` itself becomes the path of the
    // folder it made.
    std::string pattern = (std::filesystem::temp_directory_path() / "mt102-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

} // namespace

const std::filesystem::path& WorkFolder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path made = MakeWorkFolder();
        // Removal is registered only after the folder exists, and its errors are swallowed through
        // the error_code so that exit never throws.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(WorkFolder(), ec);
        });
        return made;
    }();
    return folder;
}

void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size)
{
    WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

} // namespace fuzz

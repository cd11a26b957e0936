#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzz {

// A folder of its own under the temporary folder, made on first use and
// removed when the process exits; the harnesses write their inputs there.
const std::filesystem::path& WorkFolder();

// Writes `size` bytes to `path`, replacing the file.
void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace fuzz

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// config.ini read and written key by key like a Windows private-profile file:
// section and key names match without regard to case; a written key replaces
// its own line, a new key goes after the last line of its section, a new
// section at the end of the file; every other line stays byte for byte.
// Values are Windows-1251 bytes; new lines end in CR LF.
class IniFile {
public:
    // A missing file reads as an empty one; a file that exists but cannot be
    // read throws kz::Error, so that it is never saved over as if empty.
    explicit IniFile(std::filesystem::path path);

    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    // Decimal, or hexadecimal after "0x" or "$"; `fallback` for anything else.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Writes the file through a temporary file flushed to disk, so that a
    // failure or a crash keeps the old one.
    void Save() const;

private:
    struct Line {
        std::string text;
        std::string end; // "\r\n", "\n", or empty for a last line without one
    };
    struct SectionSpan {
        std::size_t header;   // index of the section line
        std::size_t lastLine; // last line that is not blank
    };

    std::optional<SectionSpan> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const SectionSpan& span, std::string_view key) const;
    void InsertLine(std::size_t at, std::string text);

    std::filesystem::path m_path;
    std::vector<Line> m_lines;
};

// Reads an integer the way the settings do: optional sign, then decimal
// digits, or hexadecimal digits after "0x" or "$".
std::optional<int> ParseIniInteger(std::string_view text);

} // namespace data

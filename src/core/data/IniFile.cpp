/*
 * Keeps config.ini as a list of lines, each with its own line end, so that Save writes untouched
 * lines back byte for byte. A read goes through FindSection, FindKey and SplitKeyLine, matching
 * names case-blind. A write replaces the key's line or adds a line through InsertLine. Save joins
 * all lines and hands them to WriteFileDurably. ParseIniInteger serves both ReadInteger and
 * ReadBool.
 */
#include "IniFile.h"

#include "FileIo.h"
#include "FileNames.h"
#include "kz/Error.h"

#include <cerrno>
#include <charconv>

namespace data {

namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text)
{
    // Only spaces and tabs are trimmed; a line of blanks gives an empty view.
    const auto start = text.find_first_not_of(kBlanks);
    if (start == std::string_view::npos)
        return {};
    const auto end = text.find_last_not_of(kBlanks);
    return text.substr(start, end - start + 1);
}

// The name of a section line ("[name]"), if the line is one.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // "[ Dirs ]x" gives "Dirs". Without a "]", find returns npos and the rest of the line is taken
    // as the name.
    return Trim(line.substr(0, line.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> SplitKeyLine(std::string_view line)
{
    const auto eq = line.find('=');
    // A ';' line is never a key, even with an '='. The key ends at the first '=', so "a=b=c" gives
    // key "a" and value "b=c".
    if (eq == std::string_view::npos || Trim(line).starts_with(';'))
        return std::nullopt;
    return KeyLine{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// Windows drops one pair of quotes around a value.
std::string_view Unquote(std::string_view value)
{
    // Only a matching pair is dropped: "'x\"" stays as written, and a lone quote stays because
    // size must be at least 2.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// The whole file; empty when there is none.
std::string ReadIniBytes(const std::filesystem::path& path)
{
    std::string content;
    const Errno failure = ReadWholeFile(path, content);
    // Only a missing file reads as empty; any other error throws, so an unreadable file never
    // starts as an empty list.
    if (failure == ENOENT)
        return {};
    if (failure != 0)
        throw kz::Error("Не удалось прочитать файл ", path);
    return content;
}

} // namespace

std::optional<int> ParseIniInteger(std::string_view text)
{
    text = Trim(text);
    const bool negative = text.starts_with('-');
    // The sign comes before the prefix, so "-$10" reads as -16 and "$-10" is refused.
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    int base = 10;
    if (text.starts_with('$')) {
        text.remove_prefix(1);
        base = 16;
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    // A second sign is refused here, so "--5" and "-0x+5" give nothing.
    if (text.empty() || text.starts_with('-') || text.starts_with('+'))
        return std::nullopt;
    std::uint32_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    // Trailing text refuses the whole value: "12abc" gives nothing. So does a magnitude above 32
    // bits, such as "$100000000".
    if (ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    // Hexadecimal spans all 32 bits ($FFFFFFFF is -1); decimal must fit a signed int.
    if (base == 10 && magnitude > (negative ? 2147483648u : 2147483647u))
        return std::nullopt;
    // Unsigned negation wraps: "-2147483648" gives 0x80000000, which casts to the smallest int,
    // and "$FFFFFFFF" gives -1.
    const auto value = static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
    return value;
}

IniFile::IniFile(std::filesystem::path path) : m_path(std::move(path))
{
    const std::string content = ReadIniBytes(m_path);
    std::size_t pos = 0;
    while (pos < content.size()) {
        const auto lf = content.find('\n', pos);
        if (lf == std::string::npos) {
            m_lines.push_back({content.substr(pos), ""});
            break;
        }
        // "a\r\nb" gives "a" with CR LF, then "b" with an empty end. A file ending in "\n" adds no
        // empty last line, because the loop stops at the end.
        const bool crlf = lf > pos && content[lf - 1] == '\r';
        m_lines.push_back({content.substr(pos, lf - pos - (crlf ? 1 : 0)), crlf ? "\r\n" : "\n"});
        pos = lf + 1;
    }
}

std::optional<IniFile::SectionSpan> IniFile::FindSection(std::string_view section) const
{
    // The first section with the name wins; a later section of the same name is never read or
    // written.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionName(m_lines[i].text);
        if (!name || !SameNameNoCase(*name, section))
            continue;
        SectionSpan span{i, i};
        // The span reaches the next section line but ends at its last non-blank line. A new key
        // therefore lands before any blank lines that separate sections. An empty section keeps
        // lastLine equal to header.
        for (std::size_t j = i + 1; j < m_lines.size() && !SectionName(m_lines[j].text); ++j)
            if (!Trim(m_lines[j].text).empty())
                span.lastLine = j;
        return span;
    }
    return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const SectionSpan& span, std::string_view key) const
{
    // The first key of that name in the section is the one read and replaced.
    for (std::size_t i = span.header + 1; i <= span.lastLine; ++i) {
        const auto line = SplitKeyLine(m_lines[i].text);
        if (line && SameNameNoCase(line->key, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::Read(std::string_view section, std::string_view key) const
{
    const auto span = FindSection(section);
    const auto index = span ? FindKey(*span, key) : std::nullopt;
    if (!index)
        return std::nullopt;
    // FindKey returned this index only after SplitKeyLine accepted the line, so it yields a value
    // again here.
    return std::string(Unquote(SplitKeyLine(m_lines[*index].text)->value));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const
{
    return Read(section, key).value_or(std::string(fallback));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
    const auto text = Read(section, key);
    // A value that does not parse gives `fallback`, exactly like a missing key.
    return text ? ParseIniInteger(*text).value_or(fallback) : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
    // Any nonzero number, "2" or "$FF", reads as true; an unparsable value gives `fallback`.
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::InsertLine(std::size_t at, std::string text)
{
    // A last line without a line end would run into the inserted line, so it is given CR LF first.
    if (at > 0 && m_lines[at - 1].end.empty())
        m_lines[at - 1].end = "\r\n";
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Line{std::move(text), "\r\n"});
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string text = std::string(key) + "=" + std::string(value);
    const auto span = FindSection(section);
    if (!span) {
        // A new section goes at the end: its header line, then the key line, both ending in CR LF.
        InsertLine(m_lines.size(), "[" + std::string(section) + "]");
        InsertLine(m_lines.size(), std::move(text));
        return;
    }
    if (const auto index = FindKey(*span, key))
        m_lines[*index].text = std::move(text);
    else
        InsertLine(span->lastLine + 1, std::move(text));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::Save() const
{
    std::string content;
    for (const Line& line : m_lines)
        content += line.text + line.end;
    // WriteFileDurably throws kz::Error naming the path on failure; the lines kept in memory stay
    // as they are.
    WriteFileDurably(m_path, content);
}

} // namespace data

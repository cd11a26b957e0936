/*
 * Moves text between files, memos and reports. ReadFileBytes loads a whole file, ReadTextLines
 * splits it at CR LF, LF or CR, and JoinLines puts it back together with CR LF. ShowLines and
 * MemoText carry CR LF text into a QPlainTextEdit and out of it, so that a text shown and read
 * back keeps its lines.
 */
#include "ReportText.h"

#include "dialogs/QtText.h"
#include "kz/Error.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <fstream>
#include <iterator>

namespace gui {

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw kz::Error("Не удалось открыть файл ", path);
    // The whole stream is read as raw bytes, with no newline translation.
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end sets eof, not bad, so only a real read failure throws here.
    if (in.bad())
        throw kz::Error("Не удалось прочитать файл ", path);
    return bytes;
}

std::vector<std::string> ReadTextLines(const std::filesystem::path& path)
{
    const std::string bytes = ReadFileBytes(path);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // For "a\r\nb\rc\n" the lines are "a", "b" and "c"; a final line ending adds no empty line,
    // and an empty file gives none.
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        // CR followed by LF counts as one line end; a lone CR or LF counts as one by itself.
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        start = end + (crlf ? 2 : 1);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

void ShowLines(QPlainTextEdit& memo, QString text)
{
    // The last line's CR LF is cut so that the memo shows no empty line after it.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo.setPlainText(text);
}

std::string MemoText(const QPlainTextEdit& memo)
{
    // An empty memo must give "", not "\r\n", which the loop would give for its single empty
    // block.
    if (memo.document()->isEmpty())
        return {};
    std::string text;
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        text.append(ToCp1251(block.text())).append("\r\n");
    return text;
}

} // namespace gui

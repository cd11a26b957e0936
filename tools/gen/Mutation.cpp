/*
 * Applies one to three random edits to the bytes of a file and returns the result. Mutate draws
 * the number of edits, then a kind for each edit. Kinds 0 to 6 split the bytes into lines, edit
 * one line or its neighbours through EditLines, and join the lines again. Kind 7 flips one bit of
 * a byte, and kind 8 cuts the bytes off, both through EditBytes. Every choice comes from the one
 * engine passed in, so the same engine state gives the same edits.
 */
#include "Mutation.h"

#include "Draw.h"

#include <array>
#include <utility>
#include <vector>

namespace mt102gen {

namespace {

// The file as lines, each with its line end.
std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find('\n', start);
        // The last piece has no '\n' and runs to the end, so joining the lines gives back the
        // bytes unchanged. Every line has at least one byte.
        const size_t next = end == std::string::npos ? bytes.size() : end + 1;
        lines.push_back(bytes.substr(start, next - start));
        start = next;
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line;
    return bytes;
}

size_t AnyOf(size_t count, std::mt19937& random)
{
    // This picks an index in [0, count). Callers never pass a zero count.
    return size_t(Draw(random, 0, int(count) - 1));
}

// The name between the first two ':' or '/' of the line, in the other case.
void SwapNameCase(std::string& line)
{
    // For example, in ":32A:x" `open` is 0 and `close` is 4, so "32A" becomes "32a". With no
    // second mark, the loop runs to the end of the line.
    const size_t open = line.find_first_of(":/");
    if (open == std::string::npos)
        return;
    const size_t close = line.find(line[open], open + 1);
    // In ASCII the cases differ only in this bit (32), so XOR turns 'A' into 'a' and back.
    constexpr char kCaseBit = 'a' - 'A';
    for (size_t i = open + 1; i < close && i < line.size(); ++i) {
        const char c = line[i];
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            line[i] = char(c ^ kCaseBit);
    }
}

void EditLines(std::vector<std::string>& lines, int edit, std::mt19937& random)
{
    const size_t at = AnyOf(lines.size(), random);
    switch (edit) {
    case 0:
        lines.erase(lines.begin() + std::ptrdiff_t(at));
        break;
    case 1:
        lines.insert(lines.begin() + std::ptrdiff_t(at), lines[at]);
        break;
    case 2:
        std::swap(lines[at], lines[AnyOf(lines.size(), random)]);
        break;
    case 3:
        SwapNameCase(lines[at]);
        break;
    case 4:
        lines.insert(lines.begin() + std::ptrdiff_t(at), std::string("\r\n"));
        break;
    case 5:
        // The position is below the line's size, so the TAB always lands before the last byte and
        // never after the line end.
        lines[at].insert(AnyOf(lines[at].size(), random), 1, '\t');
        break;
    case 6:
        // This turns a CRLF ending into LF. A line without '\r' before its last byte is left as it
        // is.
        if (lines[at].size() >= 2 && lines[at][lines[at].size() - 2] == '\r')
            lines[at].erase(lines[at].size() - 2, 1);
        break;
    }
}

void EditBytes(std::string& bytes, int edit, std::mt19937& random)
{
    const size_t at = AnyOf(bytes.size(), random);
    if (edit == 7)
        bytes[at] = char(static_cast<unsigned char>(bytes[at]) ^ (1u << Draw(random, 0, 7)));
    else
        bytes.resize(at);
}

} // namespace

std::string Mutate(std::string bytes, std::mt19937& random)
{
    constexpr int kEdits = 9;
    const int count = Draw(random, 1, 3);
    // The loop stops once an edit leaves nothing, such as a lone line deleted or a cut at 0,
    // because AnyOf cannot draw from an empty range.
    for (int n = 0; n < count && !bytes.empty(); ++n) {
        const int edit = Draw(random, 0, kEdits - 1);
        if (edit >= 7) {
            EditBytes(bytes, edit, random);
            continue;
        }
        std::vector<std::string> lines = SplitLines(bytes);
        EditLines(lines, edit, random);
        bytes = Joined(lines);
    }
    return bytes;
}

} // namespace mt102gen

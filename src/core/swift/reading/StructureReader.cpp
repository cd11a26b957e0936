/*
 * Reads a payment message line by line. It first checks block 1, block 2 and the "{4:" line, then
 * splits each field line into tag, subfield code and value. Each field is filed into the header
 * part or into the current list entry of a ParsedMessage. A ":21:" line opens a list entry and
 * ":32A:" returns to the header part. Lines whose head the layout knows from earlier entries skip
 * TakeField. Faults go to the error journal; a missing block or a broken line stops reading.
 */
#include "StructureReader.h"

#include "FieldValue.h"
#include "MessageTexts.h"
#include "kz/TextHelpers.h"

#include <algorithm>

namespace swift {

namespace {

bool IsBlank(std::string_view line)
{
    return std::all_of(line.begin(), line.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Characters from the 1-based position `first` on, at most `count` of them.
std::string_view Mid(std::string_view text, size_t first, size_t count)
{
    // `first` is 1-based. Mid(line, 19, 4) is substr(18, 4), characters 19 to 22. A start past the
    // end gives an empty view.
    return first > text.size() ? std::string_view() : text.substr(first - 1, count);
}

bool IsWholeNumber(std::string_view text)
{
    // Empty text is no number, so a block 1 line too short for its positions fails the test.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsBlock1(std::string_view line)
{
    // Block 1 must open with "{1:F01", hold digits at positions 19–22 and 23–28, and end with "}".
    return !IsBlank(line) && line.starts_with("{1:F01") && IsWholeNumber(Mid(line, 19, 4)) &&
           IsWholeNumber(Mid(line, 23, 6)) && line.back() == '}';
}

bool IsBlock2(std::string_view line)
{
    return !IsBlank(line) && line.starts_with("{2:I102") && line.back() == '}';
}

// The subfield code at the start of `text`: its first `lead` characters and
// everything up to and including the next "/"; only the lead when none follows.
std::string_view SubfieldCode(std::string_view text, size_t lead)
{
    // The search starts after the lead, so a leading "/" or "//" is not taken as the end.
    // "/ACC/123" with lead 1 gives "/ACC/", and "/ACC" gives just "/".
    const size_t slash = kz::FindByte(text, '/', lead);
    return text.substr(0, slash == std::string_view::npos ? lead : slash + 1);
}

} // namespace

StructureReader::StructureReader(std::string_view buffer, Field70Placement field70,
                                 ErrorJournal& journal, ParsedMessage& message,
                                 ElfHash* contentHash)
    : m_lines(buffer, contentHash), m_field70(field70), m_journal(journal), m_message(message)
{
}

void StructureReader::Read()
{
    // A failing stage has already journaled its error. After the field lines, m_line holds the
    // last line read, which must be the block end.
    if (!ReadBlockLines() || !ReadFieldLines())
        return;
    if (m_line != "-}")
        m_journal.AddError("000-09", Texts().block4EndMissing);
}

bool StructureReader::ReadBlockLines()
{
    const MessageTexts& texts = Texts();
    // Blocks 1 and 2 and the "{4:" line must be the first three lines, in this order. The first
    // one missing is reported and reading stops.
    NextLine();
    if (!IsBlock1(m_line)) {
        m_journal.AddError("000-01", texts.block1Missing);
        return false;
    }
    NextLine();
    if (!IsBlock2(m_line)) {
        m_journal.AddError("000-02", texts.block2Missing);
        return false;
    }
    NextLine();
    if (m_line != "{4:") {
        m_journal.AddError("000-04", texts.block4Missing);
        return false;
    }
    return true;
}

bool StructureReader::ReadFieldLines()
{
    while (!m_lines.AtEnd()) {
        // A line that ContinueAssign has already read, where it stopped at the next field, is
        // processed here instead of being skipped.
        if (!m_linePending)
            NextLine();
        m_linePending = false;
        if (IsBlank(m_line)) {
            AddLineError("000-05", Texts().emptyLine);
            continue;
        }
        // A "-" line is silent only as the file's last line. Anywhere else it is reported and
        // skipped.
        if (m_line.front() == '-') {
            if (!m_lines.AtEnd())
                AddLineError("000-11", Texts().misplacedBlockEnd);
            continue;
        }
        std::string_view valueText;
        const LineHead* head = m_layout.Repeated(m_line, m_tag);
        // A plain head inside a list is filed at once. It skips the ":70:" check, the part switch
        // and the ASSIGN handling.
        if (head && head->plain && m_inList) {
            FileRepeatedLine(*head);
            continue;
        }
        // TakeField fails on a broken tag line, or on a bad line start before the end. Reading
        // then stops, and Read() makes no end check.
        if (head)
            TakeRepeatedField(*head, valueText);
        else if (!TakeField(valueText))
            return false;
        // Tested here, not in the calls: almost no line needs either.
        if (m_lineIsTagLine && m_tag == ":70:")
            CheckField70Placement(valueText);
        // Only a tag line without a subfield code switches parts. For example, ":21:REF" opens an
        // entry, while "/ACC/" lines stay in the current part.
        if (m_code.empty())
            SwitchPart();
        // The ASSIGN value gathers the following lines, so it needs an owned string, not a view
        // into the buffer.
        if (m_code == "/ASSIGN/") {
            std::string value(valueText);
            ContinueAssign(value);
            FileField(value, head);
        } else {
            FileField(valueText, head);
        }
    }
    return true;
}

// The head tells tag and code as TakeField would find them.
void StructureReader::TakeRepeatedField(const LineHead& head, std::string_view& valueText)
{
    // The line begins with the head's bytes.
    const char* begin = m_line.data();
    const std::size_t headSize = head.Size();
    const std::size_t codeSize = head.nameSize - head.tagSize;
    m_lineIsTagLine = head.tagLine;
    // A line without a tag keeps m_tag from the field before it.
    if (m_lineIsTagLine)
        m_tag = Keep({begin, head.tagSize}, m_tagStore);
    // The code is the last codeSize bytes of the head's name, after the tag.
    m_code = Keep({begin + headSize - codeSize, codeSize}, m_codeStore);
    valueText = {begin + headSize, m_line.size() - headSize};
}

// What ReadFieldLines does with a plain list line, in one step.
void StructureReader::FileRepeatedLine(const LineHead& head)
{
    std::string_view valueText;
    TakeRepeatedField(head, valueText);
    FileField(valueText, &head);
}

// The messages are looked up in the branches that use them: the table's
// guard would cost every line.
bool StructureReader::TakeField(std::string_view& valueText)
{
    m_lineIsTagLine = m_line.front() == ':';
    if (m_lineIsTagLine) {
        // The search starts past the opening colon, so ":32A:100" gives the tag ":32A:".
        const size_t colon = kz::FindByte(m_line, ':', 1);
        if (colon == std::string_view::npos) {
            AddLineError("000-07", Texts().brokenStructure);
            return false;
        }
        m_tag = Keep(m_line.substr(0, colon + 1), m_tagStore);
        const std::string_view rest = m_line.substr(colon + 1);
        // Field ":50:" never splits off a subfield code, so its value keeps any leading "/".
        m_code = Keep(m_tag != ":50:" && rest.starts_with('/') ? SubfieldCode(rest, 1)
                                                               : std::string_view(),
                      m_codeStore);
        valueText = rest.substr(m_code.size());
    } else if (m_line.front() == '/') {
        // A "//" line takes two lead characters. "//X/1" gives the code "//X/".
        m_code = Keep(SubfieldCode(m_line, m_line.starts_with("//") ? 2 : 1), m_codeStore);
        valueText = m_line.substr(m_code.size());
    } else if (!m_lines.AtEnd()) {
        AddLineError("000-06", Texts().badLineStart);
        return false;
    } else {
        // A stray last line replaces the value of the field before it.
        valueText = m_line.substr(std::min(m_code.size(), m_line.size()));
    }
    return true;
}

void StructureReader::CheckField70Placement(std::string_view valueText)
{
    // Either placement accepts both forms. OwnLine wants ":70:" alone on its line, and SameLine
    // wants text after the tag.
    if (m_field70 == Field70Placement::OwnLine && !valueText.empty())
        AddLineError("000-07", Texts().field70OwnLine);
    else if (m_field70 == Field70Placement::SameLine && valueText.empty())
        AddLineError("000-07", Texts().field70SameLine);
}

void StructureReader::SwitchPart()
{
    // Each ":21:" starts an entry in both the message and the layout. A second ":32A:" is reported
    // but still leaves the list.
    if (m_tag == ":21:") {
        m_message.StartEntry();
        m_layout.StartEntry();
        m_inList = true;
    } else if (m_tag == ":32A:") {
        m_inList = false;
        if (m_seen32A)
            AddLineError("000-10", Texts().misplaced32A);
        m_seen32A = true;
    }
}

void StructureReader::ContinueAssign(std::string& valueText)
{
    // Continuation lines join with a space each, after this leading one. "X" followed by "A" and
    // "B" gives "X  A B".
    valueText += ' ';
    while (!m_lines.AtEnd()) {
        NextLine();
        if (m_line.starts_with(':') || m_line.starts_with('/')) {
            // The field line that stops the join is left pending for ReadFieldLines.
            m_linePending = true;
            return;
        }
        // An empty line is reported without a line number, and it is still joined.
        if (m_line.empty())
            m_journal.AddError("ASG-01", Texts().emptyAssignLine);
        // The file's last line is read but never joined, so m_line keeps it for Read()'s block-end
        // check.
        if (!m_lines.AtEnd()) {
            valueText += ' ';
            valueText += m_line;
        }
    }
}

void StructureReader::FileField(std::string_view valueText, const LineHead* head)
{
    // Header fields go by tag and code. In a list, a known head files by its name id; otherwise
    // the name is resolved and its id is noted in the layout.
    if (!m_inList) {
        m_message.SetHeaderField(m_tag, m_code, valueText, m_lineNo);
        return;
    }
    if (head) {
        m_message.SetListField(head->nameId, valueText, m_lineNo);
        m_layout.NoteRepeated(*head);
    } else {
        const std::uint32_t nameId = m_message.SetListField(m_tag, m_code, valueText, m_lineNo);
        m_layout.NoteParsed(m_lineIsTagLine, m_tag, m_code, nameId);
    }
    // Every text comes from the buffer's lines, so it holds a TAB only when the buffer does.
    if (m_message.MayHoldTab())
        CheckDoubleTab(valueText);
}

// Two TABs in a row in the stored form "text TAB line".
void StructureReader::CheckDoubleTab(std::string_view valueText)
{
    // A value ending in TAB also counts, since storing it puts a TAB after it.
    if (valueText.find("\t\t") != std::string_view::npos || valueText.ends_with('\t'))
        AddLineError(Texts().badCharacterCode, Texts().badCharacterInLine);
}

std::string_view StructureReader::Keep(std::string_view part, std::string& store) const
{
    // When the line is a copy, the part is copied into `store`, so m_tag and m_code can still be
    // used on later lines.
    if (!m_lines.LastLineIsCopy())
        return part;
    store.assign(part);
    return store;
}

void StructureReader::NextLine()
{
    // m_lineNo counts every line read, including the block lines.
    m_line = m_lines.ReadLine();
    ++m_lineNo;
}

void StructureReader::AddLineError(std::string_view code, const std::string& message)
{
    // The line number is appended directly to the message text.
    m_journal.AddError(code, message + std::to_string(m_lineNo));
}

} // namespace swift

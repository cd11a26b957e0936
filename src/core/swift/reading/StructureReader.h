#pragma once

#include "EntryLayout.h"
#include "ErrorJournal.h"
#include "LineReader.h"
#include "ParsedMessage.h"
#include "swift_interfaces/Field70Placement.h"

#include <string>
#include <string_view>

namespace swift {

// Reads the lines of an MT102 message: checks the three block lines and the
// form of every field line, and files each field under its tag and subfield
// code in the header part or in the newest list entry. Structure errors go to
// the journal with their line numbers; some of them end the reading.
class StructureReader {
public:
    // `field70`: where the tag line ":70:" puts its content. `contentHash`,
    // for a buffer of CR LF lines only, is fed every byte read (LineReader).
    StructureReader(std::string_view buffer, Field70Placement field70, ErrorJournal& journal,
                    ParsedMessage& message, ElfHash* contentHash = nullptr);

    void Read();
    // Feeds the content hash with the bytes the reading did not reach.
    void HashRest() const { m_lines.HashRest(); }

private:
    bool ReadBlockLines();
    bool ReadFieldLines();
    // Takes tag, code and value text of the line in hand; false when the line
    // breaks the structure and the reading stops.
    bool TakeField(std::string_view& valueText);
    // The same for a line that repeats `head`.
    void TakeRepeatedField(const LineHead& head, std::string_view& valueText);
    void FileRepeatedLine(const LineHead& head);
    // For a tag line ":70:".
    void CheckField70Placement(std::string_view valueText);
    // For a line without subfield code: ":21:" opens an entry, ":32A:" ends the list.
    void SwitchPart();
    void ContinueAssign(std::string& valueText);
    // `head`: the head the line repeats, if any.
    void FileField(std::string_view valueText, const LineHead* head);
    void CheckDoubleTab(std::string_view valueText);
    void NextLine();
    // A part of the line in hand kept beyond the next read: a line put
    // together apart from the buffer is overwritten by it.
    std::string_view Keep(std::string_view part, std::string& store) const;
    void AddLineError(std::string_view code, const std::string& message);

    LineReader m_lines;
    Field70Placement m_field70;
    ErrorJournal& m_journal;
    ParsedMessage& m_message;
    EntryLayout m_layout;

    std::string_view m_line; // the line in hand, the last one read
    int m_lineNo = 0;
    bool m_lineIsTagLine = false;
    bool m_linePending = false; // read by the /ASSIGN/ continuation, not yet handled
    bool m_inList = false;
    bool m_seen32A = false;
    std::string_view m_tag; // of the last tag line
    std::string_view m_code;
    std::string m_tagStore;
    std::string m_codeStore;
};

} // namespace swift

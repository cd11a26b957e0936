#pragma once

#include "swift/checks/ContentCheck.h"
#include "swift/reading/FieldValue.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace swift::test {

// One journal item in UTF-8 with the code it was counted under (empty when
// uncoded, and for the entry headings).
struct Finding {
    std::string code;
    std::string text;
    bool operator==(const Finding&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Finding& finding);

// Everything a content check needs, on 15.05.2024, for a Windows-1251 file.
struct CheckFixture {
    kz::FixedClock clock{kz::LocalTime(2024, 5, 15, 10)};
    ErrorJournal journal{clock};
    ParsedMessage message;
    FieldTable fields;
    ReaderOptions options;
    DecimalAmount total;
    bool isWin = true;
    bool refused = false;

    ContentCheck Context()
    {
        return {message, fields, journal, options, clock, isWin, refused, total};
    }
    std::vector<Finding> Findings() const;
};

// Fixed test texts are written as UTF-8: the bytes of a Windows or a DOS file.
std::string Win(std::string_view utf8);
std::string Dos(std::string_view utf8);

// Files a field of the header part, or of the last list entry, as the structure reading does.
void PutHeader(ParsedMessage& message, std::string_view name, std::string_view text, int lineNo);
void PutEntry(ParsedMessage& message, std::string_view name, std::string_view text, int lineNo);

// A field line of a test message; the text is UTF-8, filed in the file's code page.
struct Line {
    std::string name;
    std::string text;
    int lineNo;
};

// Files `base` without the lines named in `remove`, each line of `set`
// replacing the line of that name or added at the end; into the header part,
// or into a new list entry when `newEntry` is set.
void FileLines(ParsedMessage& message, bool newEntry, std::vector<Line> base,
               const std::vector<Line>& set, const std::vector<std::string>& remove, bool isWin);

enum class Place { Header, Either, List };
FieldDescriptor Field(std::string tag, std::string code, Place place, bool mandatory,
                      std::string caption = {});

} // namespace swift::test

#include "CheckFixture.h"

#include "kz/CodePages.h"
#include "kz/Cp1251Text.h"

#include <algorithm>

namespace swift::test {

std::ostream& operator<<(std::ostream& out, const Finding& finding)
{
    return out << "{" << finding.code << " | " << finding.text << "}";
}

std::vector<Finding> CheckFixture::Findings() const
{
    std::vector<std::string> codes(journal.Items().size());
    for (const ErrorRecord& record : journal.Records())
        codes[record.item] = record.code;
    std::vector<Finding> findings;
    for (size_t i = 0; i < codes.size(); ++i)
        findings.push_back({kz::Utf8FromCp1251(codes[i]), kz::Utf8FromCp1251(journal.Items()[i])});
    return findings;
}

std::string Win(std::string_view utf8)
{
    return kz::Cp1251(utf8);
}

std::string Dos(std::string_view utf8)
{
    return kz::AnsiToOem(kz::Cp1251(utf8));
}

void PutHeader(ParsedMessage& message, std::string_view name, std::string_view text, int lineNo)
{
    message.SetHeaderField(name, text, lineNo);
}

void PutEntry(ParsedMessage& message, std::string_view name, std::string_view text, int lineNo)
{
    message.SetListField(name, text, lineNo);
}

void FileLines(ParsedMessage& message, bool newEntry, std::vector<Line> base,
               const std::vector<Line>& set, const std::vector<std::string>& remove, bool isWin)
{
    std::erase_if(base, [&](const Line& line) {
        return std::find(remove.begin(), remove.end(), line.name) != remove.end();
    });
    for (const Line& changed : set) {
        const auto same = std::find_if(base.begin(), base.end(),
                                       [&](const Line& line) { return line.name == changed.name; });
        if (same == base.end())
            base.push_back(changed);
        else
            *same = changed;
    }
    if (newEntry)
        message.StartEntry();
    const auto put = newEntry ? PutEntry : PutHeader;
    for (const Line& line : base)
        put(message, line.name, isWin ? Win(line.text) : Dos(line.text), line.lineNo);
}

FieldDescriptor Field(std::string tag, std::string code, Place place, bool mandatory,
                      std::string caption)
{
    FieldDescriptor field;
    field.tag = std::move(tag);
    field.code = std::move(code);
    field.caption = Win(caption);
    field.header = place != Place::List;
    field.either = place == Place::Either;
    field.mandatory = mandatory;
    return field;
}

} // namespace swift::test

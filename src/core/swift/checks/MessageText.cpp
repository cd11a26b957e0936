/*
 * Builds error text by joining pieces, and adds value errors to the journal in one fixed shape.
 */
#include "MessageText.h"

namespace swift {

std::string MessageText(std::initializer_list<std::string_view> pieces)
{
    size_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    std::string text;
    // Reserving the summed size lets each piece be appended without reallocation.
    text.reserve(size);
    for (const std::string_view piece : pieces)
        text += piece;
    return text;
}

void AddValueError(ErrorJournal& journal, std::string_view errorCode, std::string_view message,
                   std::string_view fieldCode, std::string_view value)
{
    journal.AddError(errorCode, MessageText({message, fieldCode, " - \"", value, "\""}));
}

} // namespace swift

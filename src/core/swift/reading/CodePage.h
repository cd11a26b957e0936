#pragma once

namespace swift {

// The code-page family of a payment file: WIN is Windows-1251 or KZ-1048,
// DOS is code page 866. Undecided counts as DOS wherever a yes/no is needed.
enum class CodePage { Undecided, Dos, Win };

inline bool IsWin(CodePage codePage)
{
    return codePage == CodePage::Win;
}

// "WIN", "DOS" or "undecided", as the command line and its JSON name it.
inline const char* CodePageName(CodePage codePage)
{
    switch (codePage) {
    case CodePage::Win:
        return "WIN";
    case CodePage::Dos:
        return "DOS";
    case CodePage::Undecided:
        break;
    }
    return "undecided";
}

} // namespace swift

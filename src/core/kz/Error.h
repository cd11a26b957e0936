#pragma once

#include "UserText.h"

#include <exception>
#include <stdexcept>

namespace kz {

// A failure of ours, told in Russian: what() is the Windows-1251 text for the
// user log; Text() also gives the form for windows and terminals.
class Error : public std::runtime_error {
public:
    explicit Error(UserText text) : std::runtime_error(text.Cp1251()), m_text(std::move(text)) {}
    Error(std::string_view before, const std::filesystem::path& path, std::string_view after = {})
        : Error(UserText(before, path, after))
    {
    }

    const UserText& Text() const { return m_text; }

private:
    UserText m_text;
};

// The text of any exception for the user: ours as it stands, the standard
// library's (English, or a failed allocation) behind a Russian preamble.
UserText TextOf(const std::exception& error);

} // namespace kz

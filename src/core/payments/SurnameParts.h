#pragma once

#include "kz/TextHelpers.h"

#include <algorithm>
#include <string_view>

namespace payments {

// A surname field may hold a former and a current surname split by "/";
// a search finds either. Calls `each` with every part that is not empty.
template <typename Each> void ForEachSurnamePart(std::string_view surname, Each&& each)
{
    for (std::size_t from = 0; from <= surname.size();) {
        const std::size_t slash = std::min(surname.find('/', from), surname.size());
        if (const std::string_view part = kz::TrimText(surname.substr(from, slash - from));
            !part.empty())
            each(part);
        from = slash + 1;
    }
}

} // namespace payments

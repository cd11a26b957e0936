#pragma once

namespace swift {

// Where the header's ":70:" tag line puts its content; the values are those
// config.ini stores as Field70.
enum class Field70Placement {
    OwnLine = 0,  // the tag line holds nothing else
    SameLine = 1, // the tag line holds the start of the content
    Either = 2,
};

} // namespace swift

#pragma once

#include <string>
#include <vector>

namespace swift {

// One line of a field table: a field a payment kind knows, where it may
// stand and whether it must.
struct FieldDescriptor {
    std::string tag;        // ":50:", ":70:", ":32B:"
    std::string code;       // "/NAME/", or the tag itself for a field without subfield
    std::string spare;      // column 3, kept but unused
    std::string caption;    // description used in messages
    bool header = false;    // column 5 is "1" or "2"
    bool mandatory = false; // column 6 is "1"
    bool either = false;    // column 5 is "2": header part or every list entry
    bool held = false;      // run-time: the header part holds the field

    // The name under which the field is stored: the code alone when it equals
    // the tag, else tag and code (":70:/KNP/").
    std::string LookupName() const { return tag == code ? code : tag + code; }
    bool HeaderOnly() const { return header && !either; }
    bool ListOnly() const { return !header && !either; }
};

using FieldTable = std::vector<FieldDescriptor>;

} // namespace swift

#pragma once

#include <string>
#include <string_view>

namespace gui {

// The exact sum of decimal amounts written with a point ("8500.00"), of any
// size and any number of decimals: a total of many entries must not drift as
// a sum of doubles would.
class DecimalTotal {
public:
    // Adds an amount of digits with at most one point; any other text
    // (an unreadable amount is empty) adds nothing.
    void Add(std::string_view amount);

    // The sum with a point and two decimals, more only when they are not
    // zeros: "174352.00", "0.125".
    std::string Text() const;

private:
    std::string m_whole = "0";   // digits before the point, no leading zeros but one
    std::string m_fraction = ""; // digits after the point
};

} // namespace gui

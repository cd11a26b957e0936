#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kz {

// The exact sum of amounts written as decimal texts with a point ("8500.00"),
// however many there are and however long: no rounding of a float on the way.
class DecimalTotal {
public:
    // Adds `amount`: digits with at most one point between digits. Any other
    // text (an empty one, a sign, a comma) adds nothing and gives false.
    bool Add(std::string_view amount);
    // The sum with at least two decimals: "25500.00".
    std::string Text() const;

private:
    void Widen(std::size_t scale);

    std::string m_digits = "000"; // the sum's digits without the point, highest first
    std::size_t m_scale = 2;      // how many of them follow the point
};

} // namespace kz
